// The backend the desktop gets: on Wayland the saver's own full-screen
// backend (platform/wayland/wayland_backend.h says why), everywhere else,
// and for the settings window, SDL's (sdl_backend.h).
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/sdl/sdl_options.h"

namespace lum::platform::sdl {

// nullptr with `error` set when the display cannot show the program: as
// SdlBackend::open says, and on a Wayland compositor without a seat for
// the settings window, which SDL's Wayland start-up cannot survive.
std::unique_ptr<Backend> open_desktop_backend(const SdlOptions& options, std::string& error);

}  // namespace lum::platform::sdl
