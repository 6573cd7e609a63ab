// The platform's screen laid over the compositor's outputs: one screen
// that spans them all, placed as the compositor places them, so that each
// output shows the part of the screen that stands where it stands, and
// each is one of the monitors the layer above lays its frames out on.
//
// The compositor's space is in its logical pixels; the screen's pixels are
// squares of `scale` of them. A screen pixel that an output covers only in
// part is left to the output it lies on whole: outputs at places that are
// no multiple of the scale lose at most one pixel of the screen at an edge.
#pragma once

#include <span>
#include <vector>

#include "win16.h"

namespace lum::platform::wayland {

// Where an output stands in the compositor's space, and its size there.
struct OutputPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ScreenLayout {
  int width = 1;   // the screen, in its own pixels
  int height = 1;
  int origin_x = 0;  // where its top left corner stands in the compositor's space
  int origin_y = 0;
};

// The screen that spans `outputs` (those of no size left out); one pixel
// when there are none.
ScreenLayout lay_out_screen(std::span<const OutputPlace> outputs, int scale);

// The part of the screen `output` shows, in screen pixels; empty when it
// shows none of it (an output that came after the screen was laid out,
// beyond it).
RECT screen_part_of(const OutputPlace& output, const ScreenLayout& layout, int scale);

// Where screen pixel (0, 0) falls on the output's surface, in its pixels:
// the offset to add to a screen pixel times `scale`.
POINT surface_offset_of(const OutputPlace& output, const ScreenLayout& layout);

// The monitors: each output's part of the screen, in the outputs' order,
// an output that mirrors another's part (the same rectangle) counted once
// and one that shows nothing left out.
std::vector<RECT> monitors_of(std::span<const OutputPlace> outputs, const ScreenLayout& layout, int scale);

}  // namespace lum::platform::wayland
