// The saver full screen on a Wayland compositor, talking to it directly:
// one xdg-shell surface full screen on each output, the platform's screen
// laid over them as the compositor places the outputs (output_layout.h),
// each output one of the monitors; the seats' keyboards and pointers as
// the platform's input, on any output; the host's clocks.
//
// Why not through SDL, as the settings window and X still are: SDL 2's
// Wayland windows cost the saver what nothing there can be told to spare.
// After every commit SDL asks for a frame callback and, when it comes,
// damages the whole surface (1920 by 1080 pixels repainted each second
// for one changed line of text), and each callback is one more wakeup;
// its windows load the OpenGL libraries (over 40 MB) that a saver drawing
// into shared memory never uses; and on a compositor without a seat
// (weston's headless one) its video start-up crashes. This backend wakes
// for the timer and for input only, damages only the changed rectangles,
// and costs about what the saver costs on X (the README's figures).
//
// A compositor without a seat runs the saver all the same: nothing can end
// it but a signal (or a seat that comes later, as weston's remote desktop
// adds one per client). Wayland lets no client hold the keyboard: where
// the keyboard's focus leaves the saver for another client, that counts
// as a key, as on the SDL backend; the pointer cannot be moved
// (SetCursorPos does nothing) and there is no bell.
//
// A broken connection to the compositor ends the program at once
// (platform/backend/display_loss.h).
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/desktop_settings.h"

namespace lum::platform::wayland {

struct BackendState;

class WaylandBackend final : public Backend {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names and opens a surface
  // on each output, titled `title`; nullptr with `error` set when it cannot
  // be reached, offers no full-screen windows or shared memory, or has no
  // output.
  static std::unique_ptr<WaylandBackend> open(const DesktopSettings& settings, const std::string& title,
                                              std::string& error);
  ~WaylandBackend() override;
  WaylandBackend(const WaylandBackend&) = delete;
  WaylandBackend& operator=(const WaylandBackend&) = delete;

  int scale() const;
  // The outputs that show the screen now.
  int output_count() const;

  // ---- Backend ----
  ScreenFormat screen_format() override;
  std::vector<RECT> monitors() override;
  void present(const ScreenImage& screen, std::span<const RECT> changed) override;
  bool wait_for_input(std::optional<std::uint64_t> deadline_ms) override;
  std::optional<InputEvent> read_input() override;
  void show_pointer(bool visible) override;
  // The compositor's socket, for the lock file.
  InstanceClaim claim_display(std::string_view program) override;

 private:
  explicit WaylandBackend(std::unique_ptr<BackendState> state);
  void show_blank_outputs();
  std::unique_ptr<BackendState> state_;  // backend_state.h
};


// Whether the compositor WAYLAND_DISPLAY names offers a seat (a keyboard
// or a pointer may come through one); false with `error` set when it has
// none or cannot be reached.
bool compositor_has_seat(std::string& error);

}  // namespace lum::platform::wayland
