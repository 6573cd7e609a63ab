/*
 * Reads the native handles behind the primary window and opens the presenter that fits them. The
 * handles are returned even when no presenter is, so a caller can use them either way.
 */
#include "platform/sdl/sdl_presenter_choice.h"

#include <string>

#include "platform/wayland/wayland_presenter.h"
#include "platform/x11/x11_presenter.h"

namespace lum::platform::sdl {

PresenterChoice choose_presenter(SDL_Window* primary, int width, int height, int scale) {
  PresenterChoice choice;
  choice.window = native_window_of(primary);
  const NativeWindow& n = choice.window;
  std::string unused;  // without one SDL's own surface shows the screen
  // An Unknown kind takes neither branch and leaves the presenter null.
  if (n.kind == NativeWindow::Kind::X11)
    choice.presenter = x11::X11Presenter::open(n.x_display, n.x_window, width, scale, unused);
  else if (n.kind == NativeWindow::Kind::Wayland)
    choice.presenter = wayland::WaylandPresenter::open(n.wl_connection, n.wl_window, width, height, scale, unused);
  return choice;
}

}  // namespace lum::platform::sdl
