// The platform's one public header.
//
// Lumaterra's subsystems (astro/, display/, render/, host/) reach the
// platform only through the Windows 3.1 calls declared here. On Linux they
// are served by our own layer under platform/; for the native Windows build
// this header is replaced by a thin layer over the real API, so nothing the
// subsystems use may exist only here.
//
// Integer widths follow the Win32 form of each type (UINT 32 bits, WPARAM
// and LPARAM pointer-sized, handles opaque pointers) so that the same code
// compiles against both; where a value is 16-bit by nature the subsystems
// say so with SHORT or WORD.
#ifndef LUMATERRA_WIN16_H
#define LUMATERRA_WIN16_H

#include "win16/types.h"
#include "win16/system_time.h"
#include "win16/kernel.h"
#include "win16/user.h"
#include "win16/gdi.h"

#endif
