// Starting a Windows program on a Linux desktop: the command line from the
// arguments, the screen's kind and scale from the environment, the desktop
// backend when a display is there and the headless screen with pictures
// when none is.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/user/win_main.h"

namespace lum::desktop {

struct EntryStreams {
  std::FILE* out = stdout;  // the pictures' paths of a headless run
  std::FILE* err = stderr;  // what went wrong
};

// Runs `win_main` for the arguments after the program's name and returns
// the exit code: 0 when WinMain has returned (a Windows saver reports
// nothing through its own code: 1 from the settings mode only says the
// dialog was shown), or 1 with a message on `err` when the environment's
// settings are wrong, the desktop cannot show the program or the headless
// screen's pictures cannot be written. A run-mode command line gets the
// full-screen saver, any other a window.
// A window of settings is as large as the settings dialog.
int run_on_desktop(platform::WinMainProc win_main, const std::vector<std::string>& arguments,
                   const char* program_name, const EntryStreams& streams = {});

// The same for the screen-saver panel's program (no command line), in a
// window as large as the panel. Its copy claims the display under a name
// of its own, so that the saver it tests runs beside it.
int run_panel_on_desktop(platform::WinMainProc panel_main, const char* program_name,
                         const EntryStreams& streams = {});

}  // namespace lum::desktop
