// The previous instance on Linux: another copy of the program runs for the
// same user on the same display. Each copy holds an exclusive lock on a file
// in a folder only the user can write to, named for the program, the user
// and the display; the lock goes with its process however that ends, so a
// crashed copy never blocks the next. No file of another user ever counts
// as a lock: where none of our own can be had, the copy runs as the only one.
//
// Only where the display cannot tell: an X server holds the claim itself
// (x11::DisplayClaim). A Wayland compositor has no such thing to hold, so
// its copies meet at a lock named for the compositor's socket where it
// really is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lum::platform {

class InstanceLock {
 public:
  // Takes the lock for `program` if no other copy holds it: for the
  // display the environment names, or for the Wayland compositor at
  // `wayland_socket` when that is given.
  explicit InstanceLock(std::string_view program, const std::string& wayland_socket = "");
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another copy held the lock (so this one does not).
  bool another_copy_runs() const { return another_copy_runs_; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  bool another_copy_runs_ = false;
  std::string path_;
};

// The display the environment names: DISPLAY, else WAYLAND_DISPLAY, when
// set and not empty; null when neither is.
const char* display_variable();

// The display as X names it, "host:number": the screen (".1") goes, and an
// empty host or "unix" (the local socket) is the same display as no host.
// ":92", ":92.0" and "unix:92.1" are all ":92". A display that is not in
// that form is kept as it is.
std::string normalized_display(std::string_view display);

// The folder for the user's locks: $XDG_RUNTIME_DIR when it is a folder of
// the user's own that no one else may write to, else
// <temporary folder>/lumaterra-<uid>, made with mode 0700 and checked to be
// the user's own; none when neither can be had.
std::optional<std::string> lock_folder();

// The lock file's path: <lock folder>/lumaterra-<program>-<uid>-<display>.lock,
// the display normalised (X's DISPLAY, else WAYLAND_DISPLAY, else "none"),
// its characters outside letters, digits, '.' and '_' written as '_'. Empty
// when there is no lock folder.
std::string instance_lock_path(std::string_view program);

// The lock's path for the Wayland compositor whose socket is `socket`: the
// socket's real path with ".lumaterra-<program>-<uid>.lock" after it when
// the socket's folder is the user's own that no one else may write to (the
// compositor's runtime folder), else in the lock folder, named
// lumaterra-<program>-<uid>-wayland-<real path>.lock. Either way another
// XDG_RUNTIME_DIR, TMPDIR or spelling of WAYLAND_DISPLAY finds the same
// lock. instance_lock_path's when the socket cannot be found.
std::string wayland_lock_path(std::string_view program, const std::string& socket);

}  // namespace lum::platform
