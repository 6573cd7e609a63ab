// A backend that draws the platform's screen into one X window it may not
// own (xscreensaver's window, the root window, or one of its own), for the
// xscreensaver hack. It has no input: xscreensaver watches the keyboard and
// the mouse itself. The screen is the window's size in logical pixels; when
// the window changes size, or the process is told to stop, the run ends
// (resized() says which) so that the caller can start it again at the new
// size or leave.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/x11/x11_presenter.h"
#include "platform/x11/x_connection.h"

namespace lum::platform::x11 {

// Which window to draw into.
struct WindowChoice {
  enum class Kind { OwnWindow, WindowId, Root };
  Kind kind = Kind::OwnWindow;
  unsigned long window_id = 0;  // for Kind::WindowId
};

// The X connection and the window, shared by the runs of one process.
class X11Target {
 public:
  static std::unique_ptr<X11Target> open(const WindowChoice& choice, std::string& error);
  ~X11Target();
  X11Target(const X11Target&) = delete;
  X11Target& operator=(const X11Target&) = delete;

  Display* display() const { return display_; }
  Window window() const { return window_; }
  // The window's size now, in physical pixels.
  bool size(int& width, int& height) const;

 private:
  X11Target() = default;
  std::optional<XConnection> x_;
  Display* display_ = nullptr;  // x_'s
  Window window_ = 0;
  bool own_window_ = false;
};

// Makes SIGTERM, SIGINT and SIGHUP end the run at once: the handler only
// writes to a pipe that the wait watches.
void catch_stop_signals();
bool stop_signal_seen();
// After the hack has cleaned up: when a stop signal ended the run, ends the
// process by that signal, as xscreensaver's own hacks end; returns when
// none did.
void end_by_stop_signal();

class X11WindowBackend : public Backend {
 public:
  X11WindowBackend(X11Target& target, int width, int height, int scale, int depth);
  ~X11WindowBackend() override;

  bool resized() const { return resized_; }

  ScreenFormat screen_format() override;
  void present(const ScreenImage& screen, std::span<const RECT> changed) override;
  bool wait_for_input(std::optional<std::uint64_t> deadline_ms) override;

 private:
  void take_x_events();

  X11Target& target_;
  int width_;   // physical
  int height_;
  int scale_;
  int depth_;   // of the platform's screen
  std::unique_ptr<X11Presenter> presenter_;
  bool resized_ = false;
  bool exposed_ = false;
};

}  // namespace lum::platform::x11
