/*
 * Turns a profile file name into a host path and decides whether that path may be used.
 * windows_directory picks the folder from the environment at each call; profile_path and
 * windows_directory_refusal then check the folder first and the file in it second, so the folder's
 * reason wins. A refusal is reported as text and the path is still filled in, so callers must look
 * at it before they touch the file. make_windows_directory checks the folder again when it is made
 * or found.
 */
#include "platform/kernel/profile/profile_location.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/kernel/files/private_folder.h"

namespace lum::platform {
namespace {

// An empty variable counts as unset, so a returned text has at least one character and front() may
// be called on it.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// Empty means no objection. A missing folder passes, since make_windows_directory can still create
// it.
std::string folder_refusal(const std::filesystem::path& dir) {
  const FolderCheck check = check_folder(dir);
  if (check.trust == FolderTrust::kPrivate || check.trust == FolderTrust::kMissing) return "";
  return "the settings folder " + dir.string() + " " + why_not_private(check) +
         ": refused, nothing is read from it or written to it";
}

// lstat looks at the link itself where stat would follow it. A file that is not there yet gives no
// refusal.
std::string file_refusal(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return "";
  return "the settings file " + file.string() + " is a symbolic link: refused, nothing is read from it or written to it";
}

std::string lower_case(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return folded;
}

}  // namespace

std::optional<std::filesystem::path> windows_directory() {
  if (auto dir = variable(kWindowsDirVariable)) {
    // Without its trailing slashes, which would make a link to a folder
    // look like the folder itself.
    while (dir->size() > 1 && dir->back() == '/') dir->pop_back();
    // "/a/b//" has become "/a/b" here, while "/" alone is kept.
    return std::filesystem::path(*dir);
  }
  // A relative value is passed over and HOME is tried next.
  if (auto config = variable("XDG_CONFIG_HOME"); config && config->front() == '/') {
    return std::filesystem::path(*config) / "lumaterra";
  }
  if (auto home = variable("HOME")) return std::filesystem::path(*home) / ".config" / "lumaterra";
  return std::nullopt;
}

std::optional<ProfilePath> profile_path(std::string_view file_name) {
  if (file_name.empty()) return std::nullopt;
  // Such a name skips the folding and both checks, so its refusal is empty.
  if (file_name.find('/') != std::string_view::npos) {
    return ProfilePath{std::filesystem::path(file_name), false, std::nullopt};
  }
  const std::optional<std::filesystem::path> dir = windows_directory();
  if (!dir) return std::nullopt;
  ProfilePath path{*dir / lower_case(file_name), true, std::nullopt};
  std::string refusal = folder_refusal(*dir);
  if (refusal.empty()) refusal = file_refusal(path.file);
  if (!refusal.empty()) path.refusal = std::move(refusal);
  return path;
}

std::optional<std::string> windows_directory_refusal(std::initializer_list<std::string_view> files) {
  const std::optional<std::filesystem::path> dir = windows_directory();
  if (!dir) return std::nullopt;
  if (std::string refusal = folder_refusal(*dir); !refusal.empty()) return refusal;
  for (std::string_view name : files) {
    if (std::string refusal = file_refusal(*dir / lower_case(name)); !refusal.empty()) return refusal;
  }
  return std::nullopt;
}

bool make_windows_directory(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.parent_path();
  std::error_code error;
  // The folders above get default permissions; the mode 0700 below applies to the last one.
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), error);
  if (error) {
    errno = error.value();
    return false;
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // Made here, or found: either way it must be the user's alone, since
  // another user may have made it first.
  if (!is_private_folder(dir)) {
    errno = EPERM;
    return false;
  }
  return true;
}

}  // namespace lum::platform
