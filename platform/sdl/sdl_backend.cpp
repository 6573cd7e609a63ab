// The backend put together from its parts: SDL's video started, the
// windows opened, the presenter chosen and the screen shown.
#include "platform/sdl/sdl_backend.h"

#include <utility>

#include "platform/sdl/sdl_presenter_choice.h"
#include "platform/sdl/sdl_video.h"
#include "platform/wayland/compositor_watch.h"

namespace lum::platform::sdl {

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {}

SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::open(const SdlOptions& options, std::string& error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
  if (!backend->video_.start(error) || !backend->open_windows(error)) return nullptr;
  return backend;
}

bool SdlBackend::open_windows(std::string& error) {
  // A compositor that ends while SDL makes the windows would leave SDL
  // waiting for it for ever (compositor_watch.h).
  const auto watch = video_driver_is("wayland") ? wayland::CompositorWatch::of_environment() : nullptr;
  if (!windows_.open(options_, error)) return false;
  if (options_.mode == WindowMode::FullScreen) hide_pointer_until_used();
  use_presenter();
  start_guard();
  watch_monitors();
  SDL_RaiseWindow(windows_.primary());
  focus_ = FocusFollower(SDL_GetKeyboardFocus() != nullptr);
  // Black until the platform's screen is made and shown whole; the other
  // displays for good.
  for (SDL_Window* w : windows_.all()) framebuffer_.fill_black(w, windows_.primary());
  return true;
}

void SdlBackend::use_presenter() {
  const ScreenFormat f = windows_.format();
  const int scale = windows_.scale();
  PresenterChoice choice = choose_presenter(windows_.primary(), f.width * scale, f.height * scale, scale);
  framebuffer_.use(std::move(choice.presenter), choice.window.kind);
  if (choice.window.kind == NativeWindow::Kind::X11) x_connection_ = choice.window.x_display;
  if (choice.window.kind == NativeWindow::Kind::Wayland) wl_connection_ = choice.window.wl_connection;
}

void SdlBackend::present(const ScreenImage& screen, std::span<const RECT> changed) {
  if (windows_.count() == 0) return;
  framebuffer_.show(windows_.primary(), windows_.scale(), screen, changed);
}

void SdlBackend::present_all() {
  framebuffer_.show_whole_next();
  if (!shown_screen().empty()) present(shown_screen(), {});
}

}  // namespace lum::platform::sdl
