// The platform's screen in the windows: in the primary window through the
// presenter chosen for the desktop when there is one, else scaled into
// SDL's surface of the window, only the rectangles the platform says it
// changed; the windows over the other displays black.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/backend/screen_image.h"
#include "platform/backend/screen_presenter.h"
#include "platform/sdl/sdl_native_window.h"
#include "platform/wayland/wayland_presenter.h"
#include "win16.h"

namespace lum::platform::sdl {

class SdlFramebuffer {
 public:
  // The presenter that shows the primary window's pixels, of the desktop's
  // `kind`; none keeps SDL's surface.
  void use(std::unique_ptr<ScreenPresenter> presenter, NativeWindow::Kind kind);
  bool has_presenter() const { return presenter_ != nullptr; }

  // Copies the `changed` rectangles of `screen` out to `primary`, or the
  // whole screen once its pixels were lost (show_whole_next).
  void show(SDL_Window* primary, int scale, const ScreenImage& screen, std::span<const RECT> changed);
  void show_whole_next() { full_redraw_ = true; }

  // Black until the platform's screen is shown in it (the primary) or for
  // good (the others).
  void fill_black(SDL_Window* window, SDL_Window* primary);

  // The desktop uncovered `window`. SDL's surface shows it again at once;
  // true when the presenter's window wants the screen shown again, once
  // for all the exposures of one look, when the look is done.
  bool exposed(SDL_Window* window, bool primary);

 private:
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct Blackout {  // Wayland: the black picture of a display other than the saver's
    SDL_Window* window = nullptr;
    std::unique_ptr<wayland::WaylandPresenter> presenter;
  };

  void copy_out(SDL_Window* primary, int scale, const ScreenImage& screen, const RECT& area,
                std::vector<SDL_Rect>& physical);
  bool black_by_server(SDL_Window* window);
  bool black_by_compositor(SDL_Window* window, SDL_Window* primary);

  // 0x00RRGGBB pixels when the window's own are of another kind.
  std::unique_ptr<SDL_Surface, SurfaceFree> staging_;
  std::vector<Blackout> blackouts_;
  // Last, so the first let go of: it draws in the windows, and in its
  // connection, that are let go of after it.
  std::unique_ptr<ScreenPresenter> presenter_;
  NativeWindow::Kind kind_ = NativeWindow::Kind::Unknown;  // the presenter's; Unknown with none
  bool full_redraw_ = false;  // the window's pixels were lost: show the whole screen next
};

}  // namespace lum::platform::sdl
