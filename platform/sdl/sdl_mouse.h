// The desktop's mouse as the platform's: SDL's motion and button events at
// the screen's logical pixels.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/backend/backend.h"
#include "platform/sdl/sdl_windows.h"

namespace lum::platform::sdl {

// None before the windows are open.
std::optional<InputEvent> mouse_motion(const SdlWindows& windows, const SDL_MouseMotionEvent& motion);
// None for a button other than the platform's three.
std::optional<InputEvent> mouse_button(const SdlWindows& windows, const SDL_MouseButtonEvent& button);

}  // namespace lum::platform::sdl
