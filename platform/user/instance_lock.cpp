#include "platform/user/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace lum::platform {

namespace {

std::string sanitized(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(std::isalnum(u) != 0 || c == '.' || c == '_' ? c : '_');
  }
  return out;
}

std::string runtime_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && tmp[0] == '/') return tmp;
  return "/tmp";
}

}  // namespace

std::string instance_lock_path(std::string_view program) {
  const char* display = std::getenv("DISPLAY");
  const std::string shown = display != nullptr && display[0] != '\0' ? display : "none";
  return runtime_folder() + "/lumaterra-" + sanitized(program) + "-" + std::to_string(getuid()) + "-" +
         sanitized(shown) + ".lock";
}

InstanceLock::InstanceLock(std::string_view program) : path_(instance_lock_path(program)) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;  // no lock can be had: behave as the only copy
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    another_copy_runs_ = true;
    ::close(fd_);
    fd_ = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace lum::platform
