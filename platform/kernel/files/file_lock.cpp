#include "platform/kernel/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lum::platform {
namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::filesystem::path lock_file_of(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  return folder / ("." + target.filename().string() + ".lock");
}

FileChangeLock::FileChangeLock(const std::filesystem::path& target) : path_(lock_file_of(target)) {
  for (;;) {
    // Not following a link, and not waiting on a pipe planted there.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    struct stat held {};
    if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
      error_ = S_ISREG(held.st_mode) ? errno : ENOLCK;
      ::close(fd_);
      fd_ = -1;
      return;
    }
    int locked = 0;
    while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      error_ = errno;
      ::close(fd_);
      fd_ = -1;
      return;
    }
    // The lock counts only while its file is still the one at the path: the
    // holder before may have removed it while this process waited.
    struct stat there {};
    if (::lstat(path_.c_str(), &there) == 0 && same_file(held, there)) return;
    ::close(fd_);
  }
}

FileChangeLock::~FileChangeLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that whoever opens it next opens a new one.
  ::unlink(path_.c_str());
  ::close(fd_);
}

}  // namespace lum::platform
