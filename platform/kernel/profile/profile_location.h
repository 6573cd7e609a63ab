// Where profile files live. A bare file name ("control.ini") is in the
// Windows directory:
//   $LUMATERRA_WINDOWS_DIR when set and not empty, else
//   $XDG_CONFIG_HOME/lumaterra when that is an absolute path, else
//   $HOME/.config/lumaterra.
// The directory is made on the first write. A bare name is folded to lower
// case, as the file system of the original platform ignored case
// ("WIN.INI" is the file "win.ini"). A name with a "/" is a path on the host
// and is used as given.
//
// The Windows directory holds the password, so it is trusted only when it
// is a folder of the user's own that no one else may write to (see
// private_folder.h), and a settings file in it only when it is no link: in
// a folder another user made, or may write to, they could plant a link to
// a file of the user's, or a password of their own. A directory that is
// not there is made so on the first write. When it is not to be trusted,
// nothing is read from it or written to it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace lum::platform {

inline constexpr const char* kWindowsDirVariable = "LUMATERRA_WINDOWS_DIR";

// None when no directory can be named (no variable and no HOME).
std::optional<std::filesystem::path> windows_directory();

struct ProfilePath {
  std::filesystem::path file;
  bool in_windows_directory = false;
  // Why the file is not to be read or written (one line); none when it may be.
  std::optional<std::string> refusal;
};

// None for an empty name or when the Windows directory cannot be named.
std::optional<ProfilePath> profile_path(std::string_view file_name);

// Why the Windows directory, or one of `files` in it, is not to be
// trusted, in one line that names it; none when they may be (a directory
// that is not there may be).
std::optional<std::string> windows_directory_refusal(std::initializer_list<std::string_view> files = {});

// Makes the Windows directory of `file` (and the folders above it) the
// user's alone, or finds it so; false, with errno set, when it cannot be
// had or is not to be trusted.
bool make_windows_directory(const std::filesystem::path& file);

}  // namespace lum::platform
