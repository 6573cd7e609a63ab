// The desktop's mouse: its events as the platform's, and the pointer as the
// platform moves and shows it.
#include "platform/sdl/sdl_mouse.h"

#include "platform/sdl/sdl_backend.h"

namespace lum::platform::sdl {

namespace {

std::optional<InputEvent::Button> platform_button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return InputEvent::Button::Left;
    case SDL_BUTTON_RIGHT: return InputEvent::Button::Right;
    case SDL_BUTTON_MIDDLE: return InputEvent::Button::Middle;
    default: return std::nullopt;  // the platform's mouse has three buttons
  }
}

}  // namespace

std::optional<InputEvent> mouse_motion(const SdlWindows& windows, const SDL_MouseMotionEvent& motion) {
  const std::optional<POINT> p = windows.logical_position(motion.windowID, motion.x, motion.y);
  if (!p) return std::nullopt;
  InputEvent m;
  m.kind = InputEvent::Kind::MouseMove;
  m.position = *p;
  return m;
}

std::optional<InputEvent> mouse_button(const SdlWindows& windows, const SDL_MouseButtonEvent& button) {
  const std::optional<InputEvent::Button> which = platform_button(button.button);
  if (!which) return std::nullopt;
  const std::optional<POINT> p = windows.logical_position(button.windowID, button.x, button.y);
  if (!p) return std::nullopt;
  InputEvent b;
  b.kind = button.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
  b.button = *which;
  b.position = *p;
  return b;
}

// ---- The backend's pointer ----

void SdlBackend::hide_pointer_until_used() {
  pointer_.hold_hidden();
  pointer_.sync();
  // Where the pointer stands as the saver appears under it: a movement
  // from there, not to there, is the mouse's first use.
  const std::optional<POINT> standing = windows_.pointer_over_primary();
  if (!standing) return;
  pointer_.stands_at(*standing);
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.position = *standing;
  pending_.push(e);
}

void SdlBackend::move_pointer(POINT p) {
  if (windows_.count() == 0) return;
  SDL_WarpMouseInWindow(windows_.primary(), int(p.x) * windows_.scale(), int(p.y) * windows_.scale());
}

void SdlBackend::show_pointer(bool visible) {
  pointer_.ask(visible);
  pointer_.sync();
}

}  // namespace lum::platform::sdl
