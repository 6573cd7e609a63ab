/*
 * Carries a replace through in a fixed order: the target is resolved and looked at, leftovers are
 * cleared, a temporary file is filled, flushed and closed, and only then renamed into place, with
 * the folder flushed last. The steps report through errno, which replace_file turns into the
 * result. The temporary file's name ties the parts together: make_temporary writes the process id
 * into it, and the clean-up reads it back to tell a dead writer's file from a live one's.
 */
#include "platform/kernel/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "platform/kernel/files/descriptor.h"

namespace lum::platform {
namespace {

constexpr std::string_view kTemporaryMark = ".lumtmp.";

// A write may take only part of the bytes, so the rest is tried again until none is left. A result
// of zero sets no errno, and is reported as a full disk.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself last through a crash. A failure is ignored, because the new file is
// already in place by then.
void sync_folder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// The errno of the step that just failed; EIO when the step set none.
int failure() { return errno != 0 ? errno : EIO; }

std::string temporary_prefix(const std::string& target_name) {
  return "." + target_name + std::string(kTemporaryMark);
}

// The process that made a temporary file, from its name; 0 when the name
// says none.
pid_t owner_of(std::string_view rest) {
  pid_t pid = 0;
  std::size_t i = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    if (pid > 1'000'000'000) return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  // The digits must end at a dot: "4711.aB3" gives 4711, while "4711" and ".aB3" give 0.
  return i > 0 && i < rest.size() && rest[i] == '.' ? pid : 0;
}

// Signal 0 only asks whether the process exists. EPERM means it lives under another user, so ESRCH
// alone counts as gone.
bool process_is_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Temporary files left by processes that were killed while they wrote:
// this target's, or (with no target named) every target's. Only our own
// regular files are removed.
void remove_leftovers(const std::filesystem::path& folder, const std::string& target_name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = target_name.empty() ? "." : temporary_prefix(target_name);
  // Names are gathered first and removed after the walk, so that the folder does not change under
  // readdir.
  std::vector<std::string> dead;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    // With a target named, the search starts where its prefix has the mark, so a mark inside the
    // target's own name is passed over. For "a.ini" the prefix is 14 characters and the mark 8, so
    // it starts at 6.
    const std::size_t mark = name.find(kTemporaryMark, target_name.empty() ? 0 : prefix.size() - kTemporaryMark.size());
    if (mark == std::string_view::npos) continue;
    const pid_t pid = owner_of(name.substr(mark + kTemporaryMark.size()));
    // This process's own files are left alone too, as one may still be being written.
    if (pid <= 0 || pid == ::getpid() || !process_is_gone(pid)) continue;
    dead.emplace_back(name);
  }
  const int dir_fd = ::dirfd(dir);
  for (const std::string& name : dead) {
    struct stat info {};
    if (::fstatat(dir_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) ::unlinkat(dir_fd, name.c_str(), 0);
  }
  ::closedir(dir);
}

// True once per folder in the life of the process. The resolved path is the key, so that two
// spellings of one folder count as one; if it cannot be resolved, the path as given is used.
bool first_replace_in(const std::filesystem::path& folder) {
  static std::set<std::filesystem::path> seen;
  std::error_code error;
  const std::filesystem::path key = std::filesystem::weakly_canonical(folder, error);
  return seen.insert(error ? folder : key).second;
}

// Opens a new temporary file beside the target under a name nobody can
// guess; a link or file already there is never opened.
int make_temporary(const std::filesystem::path& folder, const std::string& target_name, mode_t mode,
                   std::filesystem::path& made) {
  std::random_device source;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string prefix = temporary_prefix(target_name) + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 8; ++i) name += kLetters[source() % (sizeof kLetters - 1)];
    made = folder / name;
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a name already taken is worth another try; any other error would come back each time.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string ReplaceResult::reason() const {
  if (error == 0) return "";
  if (error == kNotAFile) return "Something other than a file is in its place";
  if (error == kUnreadable) return "It is there but cannot be read";
  return std::strerror(error);
}

void remove_leftovers_of(const std::filesystem::path& path) {
  if (!path.has_filename()) return;
  remove_leftovers(path.has_parent_path() ? path.parent_path() : ".", path.filename().string());
}

bool is_temporary_name(std::string_view file_name) {
  const std::size_t mark = file_name.find(kTemporaryMark);
  return !file_name.empty() && file_name.front() == '.' && mark != std::string_view::npos &&
         owner_of(file_name.substr(mark + kTemporaryMark.size())) > 0;
}

ReplaceResult replace_file(const std::filesystem::path& requested, const ContentWriter& write,
                           const ReplaceOptions& options) {
  std::filesystem::path path = requested;
  if (options.link == LinkAtTarget::kFollow) {
    std::error_code error;
    if (std::filesystem::is_symlink(requested, error)) {
      // From here on the folder is that of the real file, so that the temporary file is made
      // beside it and the rename stays within one folder. A link that leads nowhere fails here.
      path = std::filesystem::canonical(requested, error);
      if (error) return {error.value()};
    }
  }
  if (!path.has_filename()) return {EISDIR};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();

  struct stat old {};
  bool keep_mode = false;
  if (::lstat(path.c_str(), &old) == 0) {
    if (S_ISREG(old.st_mode)) {
      keep_mode = true;
    } else if (!S_ISLNK(old.st_mode)) {
      return {ReplaceResult::kNotAFile};
    }
  } else if (errno != ENOENT) {
    return {errno};
  }

  if (options.leftovers == Leftovers::kEveryWrite) {
    remove_leftovers(folder, name);
  } else if (first_replace_in(folder)) {
    remove_leftovers(folder, "");
  }
  std::filesystem::path temporary;
  // Cleared so that failure() cannot report an errno left by an earlier step.
  errno = 0;
  Descriptor fd(make_temporary(folder, name, options.new_mode, temporary));
  if (fd.get() < 0) return {failure()};
  errno = 0;
  // The steps stop at the first failure. fchmod gives the old file's exact mode, which open would
  // have cut by the umask, before any content is written. The fsync must come before the rename,
  // or a crash could leave the target's name on contents that never reached the disk.
  bool ok = (!keep_mode || ::fchmod(fd.get(), old.st_mode & 07777) == 0) && write(fd.get()) && ::fsync(fd.get()) == 0;
  int error = ok ? 0 : failure();
  // The file is closed in either case, but a close error counts only when no earlier step failed,
  // so the first cause is kept.
  if (!fd.close() && ok) {
    ok = false;
    error = failure();
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = failure();
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return {error};
  }
  sync_folder(folder);
  return {};
}

// The writer holds only a view of the bytes, which is enough because it runs before the call
// returns.
ReplaceResult replace_file(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options) {
  return replace_file(path, [bytes](int fd) { return write_all(fd, bytes); }, options);
}

}  // namespace lum::platform
