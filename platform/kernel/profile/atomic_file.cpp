#include "platform/kernel/profile/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace lum::platform {
namespace {

// Closes the descriptor when it goes out of scope, unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void sync_folder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// Writes the temporary file completely and to disk; false on any failure.
bool fill_temporary(int fd, std::string_view bytes, mode_t mode) {
  return ::fchmod(fd, mode) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
}

}  // namespace

FileContents read_whole_file(const std::filesystem::path& path) {
  FileContents result;
  // Not blocking, so that a pipe in the file's place is refused rather than
  // waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    result.outcome = errno == ENOENT || errno == ENOTDIR ? ReadOutcome::kMissing : ReadOutcome::kUnreadable;
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.outcome = ReadOutcome::kUnreadable;
    return result;
  }
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.outcome = ReadOutcome::kUnreadable;
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
  result.outcome = ReadOutcome::kRead;
  return result;
}

bool replace_file(const std::filesystem::path& requested, std::string_view bytes) {
  std::error_code error;
  // Through a link the file it names is replaced, and the link stays.
  std::filesystem::path path = requested;
  if (std::filesystem::is_symlink(requested, error)) {
    path = std::filesystem::canonical(requested, error);
    if (error) return false;
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";

  mode_t mode = 0600;  // the password lives in these files, if scrambled
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return false;
    mode = old.st_mode & 07777;
  }

  std::string temporary = path.string() + ".XXXXXX";
  Descriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) return false;
  const bool written = fill_temporary(fd.get(), bytes, mode);
  if (!fd.close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  sync_folder(folder);
  return true;
}

}  // namespace lum::platform
