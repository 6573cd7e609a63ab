// Whether a folder may hold what only its user should write (the settings
// with the password, the locks of the programs): a folder, not a link to
// one, of the user's own, that no one else may write to. A folder others
// may write to lets them plant a link or a file of theirs in it, whatever
// the sticky bit says of removing; so group or other write permission is
// refused outright.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace lum::platform {

enum class FolderTrust {
  kPrivate,     // the user's own, written by no one else
  kMissing,     // nothing there
  kLink,        // a symbolic link
  kNotAFolder,  // something else there
  kOtherOwner,  // another user's
  kOpenToOthers,  // the user's, but group or others may write to it
  kUnknown,     // it cannot be looked at
};

struct FolderCheck {
  FolderTrust trust = FolderTrust::kUnknown;
  uid_t owner = 0;
  mode_t mode = 0;  // permission bits
};

// Looks at the folder itself, never through a link.
FolderCheck check_folder(const std::filesystem::path& path);

inline bool is_private_folder(const std::filesystem::path& path) {
  return check_folder(path).trust == FolderTrust::kPrivate;
}

// Why the folder is not private, as the end of a sentence ("belongs to
// another user (uid 65534)"); empty when it is.
std::string why_not_private(const FolderCheck& check);

}  // namespace lum::platform
