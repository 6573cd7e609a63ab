// Where profile files live. A bare file name ("control.ini") is in the
// Windows directory:
//   $LUMATERRA_WINDOWS_DIR when set and not empty, else
//   $XDG_CONFIG_HOME/lumaterra when that is an absolute path, else
//   $HOME/.config/lumaterra.
// The directory is made on the first write. A bare name is folded to lower
// case, as the file system of the original platform ignored case
// ("WIN.INI" is the file "win.ini"). A name with a "/" is a path on the host
// and is used as given.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace lum::platform {

inline constexpr const char* kWindowsDirVariable = "LUMATERRA_WINDOWS_DIR";

// None when no directory can be named (no variable and no HOME).
std::optional<std::filesystem::path> windows_directory();

struct ProfilePath {
  std::filesystem::path file;
  bool in_windows_directory = false;
};

// None for an empty name or when the Windows directory cannot be named.
std::optional<ProfilePath> profile_path(std::string_view file_name);

}  // namespace lum::platform
