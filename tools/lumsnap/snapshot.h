// Running the real saver window on the headless screen under the virtual
// clock and taking pictures of it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/lumsnap/snapshot_options.h"

namespace lum::snapshot {

// What one picture shows and the facts behind it.
struct Picture {
  int index = 0;
  std::string path;
  std::string json;  // one line of JSON, when asked for
};

// Runs the saver for the options and calls `picture` with each picture
// written. Returns 0, or 1 with `error` set when a picture cannot be written
// (no picture is left half-written), or 2 with `error` set when a sequence
// from the present moment would end past the last instant lumsnap shows.
int run_snapshot(const Options& options, const std::function<void(const Picture&)>& picture, std::string& error);

// Physical pixels per pixel of the saver: --scale, else LUMATERRA_SCALE,
// else chosen from the picture's height as the desktop chooses it from the
// display's; lowered as the full-screen saver lowers it where its prompt
// would not fit. None, with `error` set, when LUMATERRA_SCALE holds no
// scale.
std::optional<int> scale_for(const Options& options, std::string& error);

// The number of timer ticks before the first full frame for the settings
// and environment the saver will see.
int ticks_before_first_frame();

}  // namespace lum::snapshot
