// What shows the platform's screen in the primary window. On X and on
// Wayland a presenter of the platform's own (x11::X11Presenter,
// wayland::WaylandPresenter): SDL's window surface would keep a whole copy
// of the screen on X, and on Wayland draw through OpenGL. Other drivers,
// or a presenter that cannot be made, keep SDL's surface.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/backend/screen_presenter.h"
#include "platform/sdl/sdl_native_window.h"

namespace lum::platform::sdl {

struct PresenterChoice {
  std::unique_ptr<ScreenPresenter> presenter;  // null: SDL's surface
  NativeWindow window;                         // what stands behind the primary window
};

// For `primary`, `width` by `height` physical pixels, each logical pixel a
// square of `scale`.
PresenterChoice choose_presenter(SDL_Window* primary, int width, int height, int scale);

}  // namespace lum::platform::sdl
