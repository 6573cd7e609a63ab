// The desktop backend, on SDL2: the platform's screen shown in a desktop
// window, the desktop's keyboard and mouse as the platform's input, the
// host's clocks.
//
// Full screen (the saver): one borderless window over each display; the
// primary display shows the platform's screen, every other one black, and
// input on any of them counts. On X the windows are the saver's own, kept
// on top, with the keyboard and the pointer held (sdl_input_guard.cpp).
// On Wayland the saver's full screen is not SDL's but the Wayland
// backend's (desktop_backend.h chooses; wayland_backend.h says why).
// Windowed (settings): an ordinary window of the desktop, 640 by 480
// logical pixels, that is the platform's whole screen. Either way the
// screen is in logical pixels, each shown as a square of `scale` physical
// pixels (sdl_windows.h).
//
// Only the rectangles the platform says it changed are copied out
// (sdl_framebuffer.h), on X and on Wayland through a presenter of the
// platform's own (sdl_presenter_choice.h), and the loop sleeps until input
// or the next timer is due (sdl_wait.cpp). The desktop's keyboard focus
// leaving the program and coming back is input too (sdl_focus_follower.h), which
// the layer above turns into its activation.
//
// The backend is made of parts it owns, each of one job and each let go
// of in its turn: the presenter before the windows it draws in, the
// windows before SDL's video.
//
// A broken connection to the display ends the program at once, without
// SDL's teardown (platform/backend/display_loss.h); SIGTERM, SIGINT and
// SIGHUP keep their default action.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/sdl/sdl_focus_follower.h"
#include "platform/sdl/sdl_framebuffer.h"
#include "platform/sdl/sdl_input_queue.h"
#include "platform/sdl/sdl_options.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_windows.h"
#include "platform/x11/display_claim.h"
#include "platform/x11/input_guard.h"
#include "platform/x11/x11_monitors.h"

struct _XDisplay;  // Xlib's Display
struct wl_display;

namespace lum::platform::sdl {

class SdlBackend : public Backend {
 public:
  // Starts SDL's video and opens the windows; nullptr with `error` set when
  // there is no display, no video driver or a window cannot be made.
  static std::unique_ptr<SdlBackend> open(const SdlOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int scale() const { return windows_.scale(); }
  SDL_Window* primary_window() const { return windows_.primary(); }
  int window_count() const { return windows_.count(); }
  // The SDL window id of the window over display `index` (0: the primary).
  Uint32 window_id(int index) const { return windows_.id(index); }
  // Whether the desktop shows the pointer now.
  bool pointer_seen() const { return pointer_.seen(); }
  // True once the desktop asked the program to end (the settings window
  // closed, or SDL's quit event). A stop signal ends the process by
  // itself, and a lost display ends it as display_loss.h says.
  bool ended() const { return ended_; }

  // ---- Backend ----
  ScreenFormat screen_format() override { return windows_.format(); }
  void present(const ScreenImage& screen, std::span<const RECT> changed) override;
  bool wait_for_input(std::optional<std::uint64_t> deadline_ms) override;
  std::optional<InputEvent> read_input() override;
  void move_pointer(POINT screen_position) override;
  void show_pointer(bool visible) override;
  // The X server's bell; Wayland has none, so there it is silent.
  void beep() override;
  // On X the server's selection for the program (x11::DisplayClaim); on
  // Wayland the compositor's socket, for the lock file.
  InstanceClaim claim_display(std::string_view program) override;
  // Full screen on X: the X screen's monitors (RandR), in the screen's
  // logical pixels; elsewhere none, and the screen is one monitor.
  std::vector<RECT> monitors() override;

 private:
  explicit SdlBackend(const SdlOptions& options);
  bool open_windows(std::string& error);
  void use_presenter();
  void present_all();

  // ---- The pointer (sdl_mouse.cpp) ----
  // Full screen: not seen until the mouse is first used.
  void hide_pointer_until_used();

  // ---- Waiting and looking (sdl_wait.cpp, sdl_events.cpp) ----
  void wait_on_server(int wait_ms);
  void wait_in_sdl(int wait_ms);
  void pump();
  void end_if_compositor_gone();
  void translate(const SDL_Event& e);
  void on_window_event(const SDL_WindowEvent& e);

  // ---- The keyboard's focus (sdl_focus.cpp) ----
  // Where nothing holds the keys over the full-screen saver (Wayland, or
  // while the X server refuses the grabs) a lost focus counts as input: a
  // key the saver hears, that types nothing, so that the prompt opens, or
  // the saver ends when no password is set. Elsewhere the loss is told.
  void follow_keyboard_focus();
  bool focus_loss_is_input() const;
  // One of the windows gained or lost the keyboard's focus. Told as it
  // happens: a focus gained and lost again within one look would not show
  // in SDL's focus after it.
  void on_focus_change(bool lost);
  void take_focus_loss_as_input();

  // ---- The monitors on X (sdl_monitors.cpp) ----
  // Full screen on X: RandR's events asked for; each that changes what
  // monitors() answers is told as MonitorsChanged.
  void watch_monitors();
  void look_for_monitor_change(const SDL_SysWMEvent& e);

  // ---- Guarding the screen on X (sdl_input_guard.cpp) ----
  // Full screen on X: the keyboard, the pointer and the top of the stack
  // held by an x11::InputGuard.
  void start_guard();
  void pass_to_guard(const SDL_SysWMEvent& e);
  void keep_guard();
  // The wait shortened to when the guard is next due.
  int wait_for_guard(int wait_ms, std::uint64_t now_ms) const;
  bool guard_due(std::uint64_t now_ms) const;

  SdlOptions options_;
  // Let go of in the reverse order: the video last.
  SdlVideo video_;
  SdlWindows windows_;
  SdlFramebuffer framebuffer_;
  InputQueue pending_;
  PointerVisibility pointer_;
  FocusFollower focus_;
  bool ended_ = false;
  bool show_again_ = false;  // the server lost some of the window's pixels in this look
  // On X: the connection, which the backend waits on and looks at itself
  // so that it is read once a wakeup (SDL reads it at every look).
  _XDisplay* x_connection_ = nullptr;
  std::uint64_t last_pump_ms_ = 0;
  static constexpr std::uint64_t kUpkeepMs = 10000;
  // The millisecond in which a look last found the connection quiet, since
  // the last wait or read of it.
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  std::uint64_t quiet_at_ms_ = kNever;
  bool quiet_this_millisecond();
  // On Wayland: the compositor's connection, watched for its loss.
  wl_display* wl_connection_ = nullptr;
  std::unique_ptr<x11::InputGuard> guard_;
  std::unique_ptr<x11::MonitorWatch> monitor_watch_;
  std::vector<RECT> monitors_told_;  // what monitors() last answered
  // Held for the backend's life; the server lets go when the connection closes.
  std::map<std::string, std::unique_ptr<x11::DisplayClaim>, std::less<>> claims_;
};

}  // namespace lum::platform::sdl
