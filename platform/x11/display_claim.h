// One copy of a program per X screen, held by the X server itself, as
// window managers and screen savers hold theirs: the first copy owns a
// selection named for the program and the screen (for lumsave on screen 0,
// _LUMATERRA_LUMSAVE_S0) through a small window of its own, for as long as
// its connection lasts; a later copy finds the selection owned. The server
// answers the same whatever the environment says (another form of
// DISPLAY, another runtime or temporary folder, another user's files in a
// shared folder), and a copy that crashed lets go with its connection.
#pragma once

#include <string>
#include <string_view>

struct _XDisplay;  // Xlib's Display

namespace lum::platform::x11 {

// The selection's name: _LUMATERRA_<PROGRAM>_S<screen>, the program's name
// in capitals, its characters outside letters and digits written as '_'.
std::string claim_selection_name(std::string_view program, int screen);

class DisplayClaim {
 public:
  // Owns the selection for `program` on the display's default screen
  // unless another client owns it already; the question and the taking are
  // one step for the server, so that of two copies starting at once one
  // is the first.
  DisplayClaim(_XDisplay* display, std::string_view program);
  DisplayClaim(const DisplayClaim&) = delete;
  DisplayClaim& operator=(const DisplayClaim&) = delete;
  // The window, and with it the selection, goes with the connection: the
  // claim is held until the program's display closes.
  ~DisplayClaim() = default;

  bool another_copy_runs() const { return another_copy_runs_; }

 private:
  bool another_copy_runs_ = false;
};

}  // namespace lum::platform::x11
