// The tracking modes: the combo box's open list, the system menu and the
// Move command each hold the mouse and read the keyboard themselves until
// they end, while every other message (paints, timer ticks) goes on as the
// program's own loop would dispatch it. They share one loop, so that they
// end alike: Escape cancels each, and so does the loss of the mouse to
// another window (as when a window takes the capture or the holder is
// disabled); the loop also ends when a window the mode needs goes, and on
// the program's quit, which it leaves for the program's own loop.
#pragma once

#include "win16.h"

namespace lum::platform::user {

// What a message did to a mode.
enum class TrackStep {
  Going,
  Done,       // ended with what the user chose
  Cancelled,  // ended leaving things as they were
};

// How the loop ended.
enum class TrackEnd { Done, Cancelled, WindowGone, Quit };

// A mode's answers to the input; the loop keeps the rest of the queue going.
class TrackingMode {
 public:
  // A key going down (WM_KEYDOWN or WM_SYSKEYDOWN) other than Escape.
  virtual TrackStep key_down(const MSG& msg) = 0;
  // A mouse message, with the pointer's place on the screen.
  virtual TrackStep mouse(const MSG& msg, POINT pointer) = 0;

 protected:
  ~TrackingMode() = default;
};

// Gives `capture` the mouse and reads the queue into `mode` until it ends,
// or until `capture` or `target` (the window the mode works for) goes;
// then gives the capture back to the window that had it, if `capture`
// still holds it.
TrackEnd run_tracking(HWND capture, HWND target, TrackingMode& mode);

// A button going down, a double-click included. The capture hears every
// press as one of its client area's, so the frame's never reach a mode.
bool is_press(UINT message);
bool is_release(UINT message);

}  // namespace lum::platform::user
