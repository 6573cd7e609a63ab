// The program on the headless screen when no desktop is there to show it:
// the saver runs for a minute and a half of virtual time from the present
// moment, and what a person would have seen is written as PNG pictures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/win_main.h"

namespace lum::desktop {

struct HeadlessPictureOptions {
  std::string folder = ".";  // where the pictures go
  int width = 1024;
  int height = 768;
  int depth = 8;
};

struct HeadlessPictures {
  std::vector<std::string> written;  // the paths, in the order taken
  std::string error;                 // set when a picture could not be written
};

// Saver mode: the start-up screen as it first shows ("startup.png"), the
// first full frame ("first-frame.png") and the frame after the local minute
// changes ("next-minute.png"). The run lasts 90 virtual seconds, longer when
// the time-zone notice delays the first frame, and ends once the third
// picture is taken. Settings mode: the dialog as it first shows
// ("settings.png"), then the run ends.
HeadlessPictures run_with_pictures(platform::WinMainProc win_main, std::string_view command_line,
                                   const HeadlessPictureOptions& options);

}  // namespace lum::desktop
