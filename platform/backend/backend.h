// The seam between the Win16 layer and what actually runs it.
//
// Everything the Windows 3.1 calls promise is implemented above this line,
// once; a backend only supplies the raw services of one host (a memory
// screen and a virtual clock, or a desktop window): make the screen, show
// changed rectangles, wait for input or the next timer, read input, read the
// clock. A backend overrides what it can do and leaves the rest to the
// defaults here, which answer as a machine without that service would: a
// screen nobody looks at, no keyboard or mouse, the host's clocks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/screen_image.h"
#include "win16.h"

namespace lum::platform {

// Local wall-clock time as the computer's clock holds it.
struct WallClockReading {
  int year = 1980;   // full year
  int month = 1;     // 1-12
  int day = 1;       // 1-31
  int hour = 0;      // 0-23
  int minute = 0;    // 0-59
  int second = 0;    // 0-59
  int hundredths = 0;
  int weekday = 2;   // 0 = Sunday; 1980-01-01 was a Tuesday
};

// The UTC reading of a second counted from 1970-01-01T00:00:00Z.
WallClockReading utc_reading(std::int64_t seconds, int hundredths);

// The size and kind of screen a backend offers. Bits per pixel is 1, 4, 8
// or 32.
struct ScreenFormat {
  int width = 1024;
  int height = 768;
  int bits_per_pixel = 8;
};

// One piece of raw input, in screen coordinates, or a change of the
// desktop's keyboard focus. FocusLost: the desktop gave the keyboard to
// another program, and the program's windows lose their activation as when
// another task's window is activated; FocusGained, after it: the keyboard
// came back, and so does the activation. The layer above turns both into
// its activation messages, the same on every backend. MonitorsChanged: the
// monitors the screen spans are no longer what monitors() last answered;
// the layer above asks again and tells the program's windows.
struct InputEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, FocusLost, FocusGained, MonitorsChanged };
  enum class Button { Left, Right, Middle };

  Kind kind = Kind::MouseMove;
  int virtual_key = 0;      // VK_* for KeyDown and KeyUp
  unsigned char character = 0;  // the code page 1252 byte the key types, 0 when none
                                 // or unknown (the platform then derives it from the key)
  char32_t foreign_character = 0;  // a character the key types that code page 1252
                                   // lacks (character is then 0 and none is derived)
  Button button = Button::Left;  // for ButtonDown and ButtonUp
  POINT position{0, 0};          // for mouse events: where the pointer is now
};

// How copies of a program on the display a backend shows see each other
// (the previous instance of a Windows program).
struct InstanceClaim {
  // The display's own answer where it keeps the claim itself (an X
  // server): whether another copy holds it. None where the platform's lock
  // file decides.
  std::optional<bool> another_copy;
  // For the lock file: the Wayland compositor's socket the backend is
  // connected to; empty when it is none, and the lock is named for the
  // display the environment names.
  std::string wayland_socket;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The computer's clock in UTC (GetSystemTime), from which the saver takes
  // its instant in every zone; each call is one reading.
  virtual WallClockReading read_utc_clock();

  // Milliseconds of a clock that never goes back; timers and GetTickCount
  // (its low 32 bits) follow it. The host's clock counts from the system's
  // start; a virtual clock from where it was set to start.
  virtual std::uint64_t read_tick_ms();

  // The screen this backend shows; asked once after the backend was
  // installed, when the layer above first needs a screen, which it makes
  // in this format.
  virtual ScreenFormat screen_format();

  // The monitors the screen spans, each a rectangle of it in screen
  // coordinates; a mirrored pair is one. Asked again whenever the backend
  // reports that they changed (the layer above then lays out its frames
  // anew). Empty, as by default: the whole screen is one monitor.
  virtual std::vector<RECT> monitors();

  // Hands over the screen and the rectangles of it (screen coordinates)
  // drawn into since the last call, and keeps the screen for
  // shown_screen(); then present.
  void show_screen(const ScreenImage& screen, std::span<const RECT> changed);

  // A backend with a visible screen copies the changed rectangles out of
  // `screen`. The default shows nothing.
  virtual void present(const ScreenImage& screen, std::span<const RECT> changed);

  // Returns when input may be waiting or when the tick clock has reached
  // `deadline_ms` (when given). Returns false when neither can ever happen:
  // no input will come and there is no deadline (or the backend's run has
  // ended), so the program's loop must end. The default has no input: it
  // sleeps until the deadline.
  virtual bool wait_for_input(std::optional<std::uint64_t> deadline_ms);

  // The next piece of input, if any is waiting. The default has none.
  virtual std::optional<InputEvent> read_input();

  // The platform moved the pointer (SetCursorPos) or changed whether it is
  // seen (ShowCursor, SetCursor). The defaults have no pointer to move.
  virtual void move_pointer(POINT screen_position);
  virtual void show_pointer(bool visible);

  // The system's beep (MessageBeep). The default makes no sound.
  virtual void beep();

  // Claims the display for `program` for as long as the backend lives.
  // The default claims nothing: the lock file decides.
  virtual InstanceClaim claim_display(std::string_view program);

  // How many times the backend has shown the screen again of its own
  // accord (shown_screen, as when its window is uncovered): it then shows
  // the screen as it is, not as it was last handed over.
  std::uint64_t times_shown_again() const { return shown_again_; }

 protected:
  // The screen as last handed over, valid until the next show_screen: what
  // a backend shows again when its window is uncovered between presents.
  // Empty until the first present after the backend was installed.
  const ScreenImage& shown_screen() {
    ++shown_again_;
    return shown_;
  }

 private:
  friend std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next);
  ScreenImage shown_;
  std::uint64_t shown_again_ = 0;
};

// The backend in use; the host's own clock until another is installed.
Backend& current_backend();

// Makes `next` the backend for the rest of the run and returns the one it
// replaces (so tests can put it back).
std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next);

// How many times a backend was installed: the layer above makes its screen
// anew for each backend installed (one put back too), when this has changed.
std::uint64_t backend_installs();

}  // namespace lum::platform
