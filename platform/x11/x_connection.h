// Connections to X servers, and what becomes of the program when one
// breaks (the server ended, or xkill closed it). The loss comes as Xlib's
// I/O error, from whichever call of whichever library met it first. Xlib's
// own handler writes a line and calls exit, whose handlers then tear the
// toolkit down over the dead connection. A program chooses one of two
// answers instead, for the whole process as Xlib's handler is:
//
// - it ends as display_loss.h says (the saver, the xscreensaver hack);
// - it goes on, the connection marked lost, and ends as at any other end
//   of its session (the idle watcher).
//
// Either way SIGPIPE is ignored from then on: a write that meets the closed
// connection before a read does fails as the read would, instead of
// killing the process with no word (the programs' own children get the
// default back, or start none).
#pragma once

#include <memory>
#include <optional>

struct _XDisplay;  // Xlib's Display

namespace lum::platform::x11 {

// A broken connection to any X display ends the program, the line naming
// the display as `label` and its name ("the display" gives "the display
// :0"). The label is kept, not copied. Connections opened before the call
// count too, those SDL opens as well.
void end_on_broken_connection(const char* label);

// A broken connection leaves the program running: Xlib's calls on it then
// return at once, and its XConnection says it is lost(). Only connections
// opened by XConnection::open after the call go on so; another one (SDL's)
// would still end the process as Xlib has it.
void go_on_after_broken_connection();

// An X connection of the program's own, closed with the object (moved, not
// copied). Closing a lost connection only frees it.
class XConnection {
 public:
  // The display DISPLAY names; none when it is unset or does not answer.
  static std::optional<XConnection> open();
  ~XConnection();
  XConnection(XConnection&&) noexcept;
  XConnection& operator=(XConnection&&) noexcept;

  _XDisplay* display() const;
  // True once the connection broke, for a program that goes on after that
  // (go_on_after_broken_connection); otherwise the program has ended.
  bool lost() const;

 private:
  struct Link;  // kept in one place, for Xlib to mark lost
  explicit XConnection(_XDisplay* display);
  std::unique_ptr<Link> link_;
};

}  // namespace lum::platform::x11
