// The previous instance on Linux: another copy of the program runs for the
// same user on the same display. Each copy holds an exclusive lock on a file
// in the user's runtime folder, named for the program, the user and the
// display; the lock goes with its process however that ends, so a crashed
// copy never blocks the next.
#pragma once

#include <string>
#include <string_view>

namespace lum::platform {

class InstanceLock {
 public:
  // Takes the lock for `program` if no other copy holds it.
  explicit InstanceLock(std::string_view program);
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

// The lock file's path: $XDG_RUNTIME_DIR (or the temporary folder) /
// lumaterra-<program>-<uid>-<display>.lock, with the display's characters
// outside letters, digits, '.' and '_' written as '_'.
std::string instance_lock_path(std::string_view program);

}  // namespace lum::platform
