/*
 * Decides whether another copy of a program already runs by taking an exclusive flock on a file
 * whose path comes from the environment. The constructor gets the path from instance_lock_path, or
 * from wayland_lock_path when a socket is given, and an empty path means no lock is tried. The
 * open descriptor holds the lock, so it stays in fd_ until the destructor. The file is left on
 * disk; its presence alone does not mean a copy runs.
 */
#include "platform/user/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/kernel/files/private_folder.h"

namespace lum::platform {

namespace {

// A '/' becomes '_' too, so the result is a single path component: ":92" gives "_92".
std::string sanitized(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(std::isalnum(u) != 0 || c == '.' || c == '_' ? c : '_');
  }
  return out;
}

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string temporary_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

}  // namespace

const char* display_variable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return nullptr;
}

std::string normalized_display(std::string_view display) {
  // The last colon splits host from number: "localhost:10.0" ends as "localhost:10", while
  // "wayland-0" has no colon and comes back unchanged.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return std::string(display);
  std::string_view host = display.substr(0, colon);
  std::string_view number = display.substr(colon + 1);
  if (const std::size_t dot = number.find('.'); dot != std::string_view::npos && all_digits(number.substr(dot + 1))) {
    number = number.substr(0, dot);
  }
  if (!all_digits(number)) return std::string(display);
  if (host == "unix") host = "";
  return std::string(host) + ":" + std::string(number);
}

std::optional<std::string> lock_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && is_private_folder(runtime)) return std::string(runtime);
  const std::string own = temporary_folder() + "/lumaterra-" + std::to_string(::geteuid());
  // Made here, or found: either way it must be ours alone, since anyone may
  // make a folder of that name in a shared temporary folder first.
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!is_private_folder(own)) return std::nullopt;
  return own;
}

std::string instance_lock_path(std::string_view program) {
  const std::optional<std::string> folder = lock_folder();
  if (!folder) return "";
  const char* display = display_variable();
  const std::string shown = display != nullptr ? normalized_display(display) : "none";
  return *folder + "/lumaterra-" + sanitized(program) + "-" + std::to_string(::geteuid()) + "-" + sanitized(shown) +
         ".lock";
}

std::string wayland_lock_path(std::string_view program, const std::string& socket) {
  char real[PATH_MAX];
  if (socket.empty() || ::realpath(socket.c_str(), real) == nullptr) return instance_lock_path(program);
  const std::string socket_path = real;
  const std::string tail = sanitized(program) + "-" + std::to_string(::geteuid());
  const std::size_t slash = socket_path.rfind('/');
  // realpath gives an absolute path, so a slash is found; at index 0 the socket lies in the root,
  // where substr would give an empty folder name.
  const std::string socket_folder = slash == 0 ? "/" : socket_path.substr(0, slash);
  if (is_private_folder(socket_folder)) return socket_path + ".lumaterra-" + tail + ".lock";
  const std::optional<std::string> folder = lock_folder();
  if (!folder) return "";
  return *folder + "/lumaterra-" + tail + "-wayland-" + sanitized(socket_path) + ".lock";
}

InstanceLock::InstanceLock(std::string_view program, const std::string& wayland_socket)
    : path_(wayland_socket.empty() ? instance_lock_path(program) : wayland_lock_path(program, wayland_socket)) {
  if (path_.empty()) return;  // no lock can be had: behave as the only copy
  // Without O_CLOEXEC a program started by exec could inherit the descriptor and keep the lock
  // held after this process ends. O_NOFOLLOW makes the open fail when the last path component is a
  // symbolic link.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    // Someone else's file is no lock of ours.
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // LOCK_NB returns at once instead of waiting for the holder. The lock belongs to this open of
  // the file, so a second InstanceLock on the same path within one process is refused too.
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
