// The desktop backend, on SDL2: the platform's screen shown in a desktop
// window, the desktop's keyboard and mouse as the platform's input, the
// host's clocks.
//
// Full screen (the saver): one borderless window over each display; the
// primary display shows the platform's screen, every other one black, and
// input on any of them counts. On X the windows are the saver's own, kept
// on top, with the keyboard and the pointer held (sdl_input_guard.cpp). Windowed (settings): an ordinary window of
// the desktop, 640 by 480 logical pixels, that is the platform's whole
// screen. Either way the screen is in logical pixels, each shown as a
// square of `scale` physical pixels.
//
// Only the rectangles the platform says it changed are copied out, and the
// loop sleeps in SDL until input or the next timer is due. On X and on
// Wayland they go to the window through a presenter of the platform's own
// (x11::X11Presenter, wayland::WaylandPresenter): SDL's window surface
// would keep a whole copy of the screen on X, and on Wayland draw through
// OpenGL; other drivers keep SDL's surface.
//
// A broken connection to the display ends the program at once, without
// SDL's teardown (platform/backend/display_loss.h); SIGTERM, SIGINT and
// SIGHUP keep their default action.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/desktop_settings.h"
#include "platform/backend/screen_presenter.h"
#include "platform/wayland/wayland_presenter.h"
#include "platform/x11/display_claim.h"
#include "platform/x11/input_guard.h"

struct _XDisplay;  // Xlib's Display

namespace lum::platform::sdl {

enum class WindowMode { FullScreen, Windowed };

struct SdlOptions {
  WindowMode mode = WindowMode::FullScreen;
  DesktopSettings settings{};
  std::string title = "Lumaterra Screen Saver";
  // The windowed screen's size in logical pixels.
  int windowed_width = 640;
  int windowed_height = 480;
};

class SdlBackend : public Backend {
 public:
  // Starts SDL's video and opens the windows; nullptr with `error` set when
  // there is no display, no video driver or a window cannot be made.
  static std::unique_ptr<SdlBackend> open(const SdlOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int scale() const { return scale_; }
  SDL_Window* primary_window() const { return windows_.empty() ? nullptr : windows_.front().window; }
  int window_count() const { return static_cast<int>(windows_.size()); }
  // The SDL window id of the window over display `index` (0: the primary).
  Uint32 window_id(int index) const;
  // Whether the desktop shows the pointer now.
  bool pointer_seen() const { return pointer_shown_ && !pointer_held_hidden_; }
  // True once the desktop asked the program to end (the settings window
  // closed, or SDL's quit event). A stop signal ends the process by
  // itself, and a lost display ends it as display_loss.h says.
  bool ended() const { return ended_; }

  // ---- Backend ----
  ScreenFormat screen_format() override { return format_; }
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

 private:
  struct Output {
    SDL_Window* window = nullptr;
    SDL_Rect bounds{};  // the display it covers, in desktop coordinates
  };

  explicit SdlBackend(const SdlOptions& options);
  bool open_windows(std::string& error);
  bool open_full_screen(std::string& error);
  // The scale asked for (or chosen for the display), lowered with one line
  // on standard error until need_width by need_height logical pixels fit.
  int fitting_scale(const SDL_Rect& display, int need_width, int need_height) const;
  bool open_windowed(std::string& error);
  void pump();
  void end_if_compositor_gone();
  bool connection_quiet() const;
  bool sleep_on_connection(int wait_ms);
  void translate(const SDL_Event& e);
  void on_window_event(const SDL_WindowEvent& e);
  void follow_keyboard_focus();
  void push(const InputEvent& e);
  std::optional<POINT> logical_position(Uint32 window_id, int x, int y) const;
  void use_native_presenter();
  void fill_black(SDL_Window* window);
  void present_all();
  void copy_out(const ScreenImage& screen, const RECT& area, std::vector<SDL_Rect>& physical);
  void sync_pointer();

  // ---- Guarding the screen (sdl_input_guard.cpp) ----
  // Full screen on X: the keyboard, the pointer and the top of the stack
  // held by an x11::InputGuard. Where nothing holds the keys (Wayland, or
  // while the server refuses the grabs) a lost focus counts as input: a
  // key the saver hears, that types nothing, instead of a deactivation,
  // so that the prompt opens, or the saver ends when no password is set.
  void start_guard();
  void keep_guard();
  // The wait shortened to when the guard is next due.
  int wait_for_guard(int wait_ms, std::uint64_t now_ms) const;
  bool guard_due(std::uint64_t now_ms) const;
  bool focus_loss_is_input() const;
  // One of the windows gained or lost the keyboard's focus. Told as it
  // happens: a focus gained and lost again within one look would not show
  // in SDL's focus after it.
  void on_focus_change(bool lost);
  void take_focus_loss_as_input();

  SdlOptions options_;
  ScreenFormat format_{};
  int scale_ = 1;
  std::vector<Output> windows_;
  std::deque<InputEvent> pending_;
  bool key_awaits_text_ = false;  // the last event queued is a key down that may get its character
  bool ended_ = false;
  bool full_redraw_ = false;     // the window's pixels were lost: show the whole screen next
  bool show_again_ = false;      // the server lost some of the window's pixels in this look
  bool pointer_shown_ = true;    // what the platform asks
  bool pointer_held_hidden_ = false;  // full screen: hidden until the mouse is first used
  std::optional<POINT> initial_pointer_;  // where the pointer stood when the saver opened
  bool had_focus_ = false;
  HWND deactivated_ = nullptr;   // the window active when the desktop took the focus away
  SDL_Surface* staging_ = nullptr;  // 0x00RRGGBB pixels when the window's own are of another kind
  std::unique_ptr<ScreenPresenter> presenter_;  // the primary window's pixels, without SDL's surface
  int native_kind_ = 0;  // SDL_SYSWM_TYPE of the presenter; 0 (unknown) with none
  // On X: the connection, which the backend waits on and looks at itself
  // so that it is read once a wakeup (SDL reads it at every look).
  _XDisplay* x_connection_ = nullptr;
  std::uint64_t last_pump_ms_ = 0;
  // On Wayland: the compositor's connection, watched for its loss.
  wl_display* wl_connection_ = nullptr;
  static constexpr std::uint64_t kUpkeepMs = 10000;
  struct Blackout {       // Wayland: the black picture of a display other than the saver's
    SDL_Window* window = nullptr;
    std::unique_ptr<wayland::WaylandPresenter> presenter;
  };
  std::vector<Blackout> blackouts_;
  std::unique_ptr<x11::InputGuard> guard_;
  // Held for the backend's life; the server lets go when the connection closes.
  std::map<std::string, std::unique_ptr<x11::DisplayClaim>, std::less<>> claims_;
};

}  // namespace lum::platform::sdl
