// What shows the platform's screen in a window of a desktop: each backend
// that has a window of its own copies the changed rectangles of the screen
// it was handed out through one of these (X: x11::X11Presenter, Wayland:
// wayland::WaylandPresenter), so that the screen itself stays the only
// whole copy of the picture.
#pragma once

#include <span>

#include "platform/backend/screen_image.h"
#include "win16.h"

namespace lum::platform {

class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  // Copies `areas` of `screen` (logical pixels) to the window. Never blocks
  // for long: a tick must draw quickly and return.
  virtual void show(const ScreenImage& screen, std::span<const RECT> areas) = 0;
};

}  // namespace lum::platform
