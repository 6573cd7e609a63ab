// The platform's one public header, as the native Windows build sees it.
//
// Here the platform is Windows itself: <windows.h> declares almost every
// call that the subsystems make, with the same names, types and constants
// as our own layer's header. What follows it maps only the few Windows 3.1
// calls that Win32 renamed or dropped, and the pieces of our platform's API
// that Windows never had, so that astro/, display/, render/ and host/
// compile unchanged against either header.
#ifndef LUMATERRA_WIN16_H
#define LUMATERRA_WIN16_H

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "win16/exports.h"
#include "win16/procedures.h"
#include "win16/hooks.h"
#include "win16/window_words.h"
#include "win16/pen.h"
#include "win16/resources.h"
// The time-zone service is the platform's own on both builds.
#include "../../include/win16/time_zone.h"
#include "win16/random.h"
#include "win16/modern_command_line.h"
#include "win16/profile_failure.h"
#include "win16/screen_scale.h"
#include "win16/monitors.h"
#include "win16/help.h"

// A program of the Windows subsystem has no standard error that its user
// sees: what the program says there, its dialogs say as well.
#define LUM_STANDARD_ERROR_UNSEEN 1

#endif
