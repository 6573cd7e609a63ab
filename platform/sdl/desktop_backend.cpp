#include "platform/sdl/desktop_backend.h"

#include <cstdlib>
#include <string_view>

#include "platform/sdl/sdl_backend.h"
#include "platform/wayland/wayland_backend.h"

namespace lum::platform::sdl {

namespace {

bool set(const char* value) { return value != nullptr && *value != '\0'; }

// Whether SDL's video would run on Wayland: chosen so in SDL_VIDEODRIVER,
// or WAYLAND_DISPLAY named without DISPLAY (sdl_video.cpp's order).
bool on_wayland() {
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); set(chosen)) return std::string_view(chosen) == "wayland";
  return !set(std::getenv("DISPLAY")) && set(std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace

std::unique_ptr<Backend> open_desktop_backend(const SdlOptions& options, std::string& error) {
  if (on_wayland() && options.mode == WindowMode::FullScreen)
    return wayland::WaylandBackend::open(options.settings, options.title, error);
  if (on_wayland() && !wayland::compositor_has_seat(error)) return nullptr;
  return SdlBackend::open(options, error);
}

}  // namespace lum::platform::sdl
