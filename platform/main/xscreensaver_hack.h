// The saver's frames in an X window for xscreensaver: the saver window's
// ticks, erases and frames exactly as in lumsave, over a screen the size of
// the window. Input and locking are xscreensaver's, so nothing here ends
// the saver but a stop signal, the window going away or the X connection
// breaking (which ends the process, as display_loss.h says); a change of
// the window's size starts the saver again at the new size.
#pragma once

#include <cstdio>

#include "platform/main/hack_options.h"

namespace lum::desktop {

// Returns 0 when stopped, 1 with a message on `err` when the window cannot
// be drawn into or the settings are wrong.
int run_xscreensaver_hack(const HackOptions& options, std::FILE* err);

}  // namespace lum::desktop
