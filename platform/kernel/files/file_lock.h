// An advisory lock that makes the read, change and replace of one file by
// every process that changes it this way one step each: an exclusive flock
// on a hidden file beside it, ".<name>.lock", held across the three. The
// holder removes the lock file before it lets go, so that no lock file
// stays in the folder; a process that waited on one removed meanwhile
// takes the lock of the new one instead. A killed holder's lock goes with
// it, and its file with the next holder.
#pragma once

#include <filesystem>

namespace lum::platform {

class FileChangeLock {
 public:
  // Waits until the lock of `target` is held, or fails (see error()).
  explicit FileChangeLock(const std::filesystem::path& target);
  ~FileChangeLock();
  FileChangeLock(const FileChangeLock&) = delete;
  FileChangeLock& operator=(const FileChangeLock&) = delete;

  // 0 while held; else the errno of the step that failed.
  int error() const { return error_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int error_ = 0;
};

// The lock file of `target`: ".<name>.lock" in the same folder.
std::filesystem::path lock_file_of(const std::filesystem::path& target);

}  // namespace lum::platform
