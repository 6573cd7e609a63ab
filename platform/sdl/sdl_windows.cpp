#include "platform/sdl/sdl_windows.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/desktop_settings.h"
#include "platform/sdl/sdl_native_window.h"
#include "platform/sdl/sdl_video.h"
#include "platform/x11/x11_monitors.h"

namespace lum::platform::sdl {

namespace {

// Division that rounds toward minus infinity, for positions left of or
// above the primary display.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr Uint32 kSaverWindowFlags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;

}  // namespace

SdlWindows::~SdlWindows() {
  for (Output& o : outputs_) SDL_DestroyWindow(o.window);
}

bool SdlWindows::open(const SdlOptions& options, std::string& error) {
  if (SDL_GetNumVideoDisplays() < 1) {
    error = std::string("the display has no screens: ") + SDL_GetError();
    return false;
  }
  return options.mode == WindowMode::FullScreen ? open_full_screen(options, error) : open_windowed(options, error);
}

std::vector<SDL_Window*> SdlWindows::all() const {
  std::vector<SDL_Window*> windows;
  for (const Output& o : outputs_) windows.push_back(o.window);
  return windows;
}

Uint32 SdlWindows::id(int index) const {
  if (index < 0 || index >= count()) return 0;
  return SDL_GetWindowID(outputs_[static_cast<std::size_t>(index)].window);
}

SDL_Window* SdlWindows::find(Uint32 window_id) const {
  auto it = std::find_if(outputs_.begin(), outputs_.end(),
                         [&](const Output& o) { return SDL_GetWindowID(o.window) == window_id; });
  return it == outputs_.end() ? nullptr : it->window;
}

bool SdlWindows::open_full_screen(const SdlOptions& options, std::string& error) {
  if (video_driver_is("x11")) {
    // On X the saver's windows are its own, not the window manager's to
    // stack: they stay above its popups and menus too (x11::InputGuard).
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
    SDL_Rect primary{};
    if (SDL_GetDisplayBounds(0, &primary) == 0) return open_on_x_screen(options, primary, error);
  }
  return open_over_each_display(options, error);
}

bool SdlWindows::open_over_each_display(const SdlOptions& options, std::string& error) {
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    if (outputs_.empty()) {
      scale_ = scale_for_display(options.settings, bounds.w, bounds.h, kSaverWidth, kSaverHeight);
      format_ = ScreenFormat{std::max(bounds.w / scale_, 1), std::max(bounds.h / scale_, 1), options.settings.depth};
    }
    const Uint32 flags = SDL_WINDOW_FULLSCREEN_DESKTOP | kSaverWindowFlags;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, flags);
    if (w == nullptr) {
      error = std::string("cannot make a full-screen window: ") + SDL_GetError();
      return false;
    }
    outputs_.push_back(Output{w, bounds});
  }
  if (outputs_.empty()) {
    error = std::string("cannot measure the display: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The X screen is measured on the window's own connection, so the window
// is made hidden first, at the screen's corner (where the primary display
// starts whenever it is the whole screen). Where the screen is the primary
// display alone, it covers that as a full-screen window; else one window
// covers the whole X screen, and each of its monitors shows a map of its
// own (the backend tells them, sdl_monitors.cpp), the scale the primary
// display's.
bool SdlWindows::open_on_x_screen(const SdlOptions& options, const SDL_Rect& primary, std::string& error) {
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), 0, 0, primary.w, primary.h,
                                   kSaverWindowFlags | SDL_WINDOW_HIDDEN);
  if (w == nullptr) {
    error = std::string("cannot make a full-screen window: ") + SDL_GetError();
    return false;
  }
  const NativeWindow native = native_window_of(w);
  if (native.kind != NativeWindow::Kind::X11) {
    SDL_DestroyWindow(w);
    return open_over_each_display(options, error);
  }
  const x11::MonitorArea a = x11::screen_area(native.x_display);
  const SDL_Rect screen{a.x, a.y, a.width, a.height};
  scale_ = scale_for_display(options.settings, primary.w, primary.h, kSaverWidth, kSaverHeight);
  format_ = ScreenFormat{std::max(screen.w / scale_, 1), std::max(screen.h / scale_, 1), options.settings.depth};
  if (SDL_GetNumVideoDisplays() > 1 || !SDL_RectEquals(&primary, &screen)) {
    SDL_SetWindowSize(w, screen.w, screen.h);
    // The window has no pixels yet to make anew for the size it was
    // given before it was shown.
    SDL_FlushEvent(SDL_WINDOWEVENT);
  } else {
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  outputs_.push_back(Output{w, screen});
  SDL_ShowWindow(w);
  return true;
}

bool SdlWindows::open_windowed(const SdlOptions& options, std::string& error) {
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(0, &bounds);
  scale_ = scale_for_display(options.settings, bounds.w, bounds.h, options.windowed_width, options.windowed_height);
  format_ = ScreenFormat{options.windowed_width, options.windowed_height, options.settings.depth};
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   format_.width * scale_, format_.height * scale_, SDL_WINDOW_SHOWN);
  if (w == nullptr) {
    error = std::string("cannot make a window: ") + SDL_GetError();
    return false;
  }
  SDL_GetWindowPosition(w, &bounds.x, &bounds.y);
  outputs_.push_back(Output{w, SDL_Rect{bounds.x, bounds.y, format_.width * scale_, format_.height * scale_}});
  return true;
}

std::optional<POINT> SdlWindows::logical_position(Uint32 window_id, int x, int y) const {
  if (outputs_.empty()) return std::nullopt;
  int wx = 0, wy = 0;
  SDL_Window* from = SDL_GetWindowFromID(window_id);
  if (from == nullptr) from = primary();
  SDL_GetWindowPosition(from, &wx, &wy);
  int px = 0, py = 0;
  SDL_GetWindowPosition(primary(), &px, &py);
  return POINT{floor_div(wx + x - px, scale_), floor_div(wy + y - py, scale_)};
}

std::optional<POINT> SdlWindows::pointer_over_primary() const {
  if (outputs_.empty() || !video_driver_is("x11")) return std::nullopt;
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  const SDL_Rect& b = outputs_.front().bounds;
  if (gx < b.x || gy < b.y || gx >= b.x + b.w || gy >= b.y + b.h) return std::nullopt;
  return POINT{(gx - b.x) / scale_, (gy - b.y) / scale_};
}

}  // namespace lum::platform::sdl
