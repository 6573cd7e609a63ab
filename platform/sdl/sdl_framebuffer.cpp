/*
 * Puts the platform's screen into the primary window by one of two paths: a presenter when use()
 * was given one, else SDL's window surface, written directly or through a staging surface. The
 * kind kept beside the presenter also decides how fill_black blackens a window, so use() has to
 * come before it. Lost pixels are remembered in a flag that the next show() spends on a whole
 * redraw.
 */
#include "platform/sdl/sdl_framebuffer.h"

#include <string>
#include <utility>

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <X11/Xlib.h>

namespace lum::platform::sdl {

namespace {

bool fits_directly(const SDL_Surface* s, int width, int height) {
  return s->format->format == SDL_PIXELFORMAT_RGB888 && s->w >= width && s->h >= height;
}

}  // namespace

void SdlFramebuffer::use(std::unique_ptr<ScreenPresenter> presenter, NativeWindow::Kind kind) {
  presenter_ = std::move(presenter);
  // Without a presenter the kind is Unknown, so both black_by_server and black_by_compositor
  // decline and fill_black paints SDL's surface.
  kind_ = presenter_ ? kind : NativeWindow::Kind::Unknown;
}

void SdlFramebuffer::show(SDL_Window* primary, int scale, const ScreenImage& screen, std::span<const RECT> changed) {
  const RECT whole{0, 0, screen.width, screen.height};
  if (presenter_) {
    presenter_->show(screen, full_redraw_ ? std::span<const RECT>(&whole, 1) : changed);
    full_redraw_ = false;
    return;
  }
  std::vector<SDL_Rect> physical;
  if (full_redraw_) {
    full_redraw_ = false;
    copy_out(primary, scale, screen, whole, physical);
  } else {
    for (const RECT& r : changed) copy_out(primary, scale, screen, r, physical);
  }
  // The rectangles are gathered first so that the window is updated once for the whole list, and
  // not at all when nothing was copied.
  if (!physical.empty()) SDL_UpdateWindowSurfaceRects(primary, physical.data(), int(physical.size()));
}

void SdlFramebuffer::copy_out(SDL_Window* primary, int scale, const ScreenImage& screen, const RECT& area,
                              std::vector<SDL_Rect>& physical) {
  SDL_Surface* surface = SDL_GetWindowSurface(primary);
  if (surface == nullptr) return;
  const int width = screen.width * scale;
  const int height = screen.height * scale;
  const bool direct = fits_directly(surface, width, height);
  // The staging surface is kept between calls and made again only when the scaled screen's size
  // changes.
  if (!direct && (!staging_ || staging_->w != width || staging_->h != height)) {
    staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!staging_) return;
  }
  SDL_Surface* target = direct ? surface : staging_.get();
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  // SDL's pitch is in bytes and the pixels here are four bytes each, so a pitch of 2560 is a row
  // step of 640.
  const RECT done = blit_scaled(screen, area, scale, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (done.right <= done.left) return;
  // From logical to physical pixels: at scale 2, columns 10 to 20 and rows 5 to 8 become x 20, y
  // 10, width 20, height 6.
  SDL_Rect r{int(done.left) * scale, int(done.top) * scale, int(done.right - done.left) * scale,
             int(done.bottom - done.top) * scale};
  if (!direct) {
    SDL_Rect into = r;
    SDL_BlitSurface(staging_.get(), &r, surface, &into);
    // The blit cuts `into` down to what fits the window's surface, so only that part is reported
    // as changed.
    SDL_IntersectRect(&r, &into, &r);
  }
  if (r.w > 0 && r.h > 0) physical.push_back(r);
}

void SdlFramebuffer::fill_black(SDL_Window* window, SDL_Window* primary) {
  if (black_by_server(window) || black_by_compositor(window, primary)) return;
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (s == nullptr) return;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
}

// On X the server paints a black background itself wherever the window is
// uncovered; the program shows its screen over it.
bool SdlFramebuffer::black_by_server(SDL_Window* window) {
  if (kind_ != NativeWindow::Kind::X11) return false;
  const NativeWindow n = native_window_of(window);
  if (n.kind != NativeWindow::Kind::X11) return false;
  XSetWindowBackground(n.x_display, n.x_window, 0);
  XClearWindow(n.x_display, n.x_window);
  XFlush(n.x_display);
  return true;
}

// On Wayland a buffer never written is black and costs no memory.
bool SdlFramebuffer::black_by_compositor(SDL_Window* window, SDL_Window* primary) {
  if (kind_ != NativeWindow::Kind::Wayland) return false;
  const NativeWindow n = native_window_of(window);
  if (n.kind != NativeWindow::Kind::Wayland) return false;
  if (window == primary) return true;  // its first picture is the screen's
  // The window's earlier blackout goes first, so a resized window ends with one black picture, of
  // its new size.
  std::erase_if(blackouts_, [&](const Blackout& b) { return b.window == window; });
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  std::string unused;
  if (auto black = wayland::WaylandPresenter::open(n.wl_connection, n.wl_window, w, h, 1, unused)) {
    black->show_black();
    blackouts_.push_back(Blackout{window, std::move(black)});
  }
  return true;
}

bool SdlFramebuffer::exposed(SDL_Window* window, bool primary) {
  if (!presenter_) {
    // SDL's surface still holds the last picture, so nothing needs to be drawn again.
    SDL_UpdateWindowSurface(window);
    return false;
  }
  return primary;
}

}  // namespace lum::platform::sdl
