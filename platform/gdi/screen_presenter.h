// What shows the platform's screen in a window of a desktop: each backend
// that has a window of its own copies the changed rectangles of the screen
// out through one of these (X: x11::X11Presenter, Wayland:
// wayland::WaylandPresenter), so that the screen itself stays the only
// whole copy of the picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  // Copies `areas` of `screen` (logical pixels) to the window; `lookup`
  // gives the colour of each device value (colour_lookup). Never blocks
  // for long: a tick must draw quickly and return.
  virtual void show(const Surface& screen, const std::vector<std::uint32_t>& lookup, std::span<const RECT> areas) = 0;
};

}  // namespace lum::platform::gdi
