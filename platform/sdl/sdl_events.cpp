// A look at the display and what it brought: SDL's events turned into the
// platform's input (sdl_keyboard.cpp, sdl_mouse.cpp), the windows' own
// events answered, and the focus followed (sdl_focus.cpp).
#include <string>

#include "platform/backend/display_loss.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_mouse.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/wayland/broken_connection.h"

namespace lum::platform::sdl {

std::optional<InputEvent> SdlBackend::read_input() {
  // The connection is read only when it has something: the platform looks
  // for input at every message it takes.
  if (pending_.empty() && !quiet_this_millisecond()) pump();
  // A key's character comes just after it: take it along if it is there.
  if (pending_.only_key_awaiting_text() && !connection_quiet(x_connection_)) pump();
  std::optional<InputEvent> e = pending_.take();
  if (e) pointer_.note_taken(*e);
  return e;
}

// The platform looks for input several times as it takes one message; a
// look that found the connection quiet holds for the rest of that
// millisecond (what comes in it is read at the next look or wait), so that
// a second's tick reads the connection once.
bool SdlBackend::quiet_this_millisecond() {
  const std::uint64_t now = read_tick_ms();
  if (x_connection_ != nullptr && quiet_at_ms_ == now && !held_already(x_connection_)) return true;
  if (!connection_quiet(x_connection_)) return false;
  quiet_at_ms_ = now;
  return true;
}

void SdlBackend::pump() {
  // One look at the display, then what it brought: SDL_PollEvent would
  // read the connection again for every event taken.
  SDL_PumpEvents();
  quiet_at_ms_ = kNever;
  end_if_compositor_gone();
  last_pump_ms_ = read_tick_ms();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) translate(e);
  if (show_again_) {
    show_again_ = false;
    present_all();
  }
  keep_guard();
  follow_keyboard_focus();
}

// SDL reads the Wayland connection in its look at the display; when that
// found the compositor gone, the program ends before SDL's SDL_QUIT could
// pass for a request to end, and before SDL's teardown talks to it.
void SdlBackend::end_if_compositor_gone() {
  if (!wayland::connection_broken(wl_connection_)) return;
  wayland::end_for_lost_compositor();
}

void SdlBackend::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      ended_ = true;
      break;
    case SDL_WINDOWEVENT:
      on_window_event(e.window);
      break;
    case SDL_SYSWMEVENT:
      pass_to_guard(e.syswm);
      look_for_monitor_change(e.syswm);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      queue_key(pending_, e.key);
      break;
    case SDL_TEXTINPUT:
      queue_text(pending_, e.text);
      break;
    case SDL_MOUSEMOTION:
      if (const auto m = mouse_motion(windows_, e.motion)) pending_.push(*m);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto b = mouse_button(windows_, e.button)) pending_.push(*b);
      break;
    default:
      break;
  }
}

void SdlBackend::on_window_event(const SDL_WindowEvent& e) {
  SDL_Window* window = windows_.find(e.windowID);
  if (window == nullptr) return;
  const bool primary = window == windows_.primary();
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // Over the saver only the program decides when to end.
      if (options_.mode == WindowMode::Windowed) ended_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The window's pixels are made anew at the next look.
      if (primary)
        present_all();
      else
        framebuffer_.fill_black(window, windows_.primary());
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      on_focus_change(e.event == SDL_WINDOWEVENT_FOCUS_LOST);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (framebuffer_.exposed(window, primary)) show_again_ = true;
      break;
    default:
      break;
  }
}

}  // namespace lum::platform::sdl
