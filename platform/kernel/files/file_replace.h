// Replacing a file so that a crash, a kill or a full disk at any moment
// leaves either the old contents or the new, never a mixture: the new
// contents go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the old one.
//
// The temporary file is made with O_CREAT | O_EXCL | O_NOFOLLOW under a
// name nobody can guess, so that no link or file planted in a shared folder
// receives the write. Its name, ".<target>.lumtmp.<pid>.<random>", says
// whose it is: a replace removes the leftovers of its target whose process
// no longer lives (killed while it wrote).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace lum::platform {

// What to do with a symbolic link in the target's place.
enum class LinkAtTarget {
  kFollow,   // replace the file it names; the link stays (settings files)
  kReplace,  // the link itself is replaced, never followed (pictures)
};

// Why a replace failed: an errno value, kNotAFile for a target that is
// there but is neither a regular file nor (when links are replaced) a link,
// or kUnreadable for a file whose old contents could not be read.
struct ReplaceResult {
  static constexpr int kNotAFile = -1;
  static constexpr int kUnreadable = -2;
  int error = 0;
  explicit operator bool() const { return error == 0; }
  // "Permission denied", "No space left on device", ...
  std::string reason() const;
};

// When to look for the leftovers of killed writers.
enum class Leftovers {
  kEveryWrite,     // this target's, at each replace (a settings file's small folder)
  kOncePerFolder,  // every target's, at the first replace in a folder (pictures,
                   // whose folder may hold thousands of files)
};

struct ReplaceOptions {
  LinkAtTarget link = LinkAtTarget::kFollow;
  Leftovers leftovers = Leftovers::kEveryWrite;
  // Permissions of a new file, less the process's umask; an existing file
  // keeps its own.
  mode_t new_mode = 0600;
};

// Writes the new contents into the open temporary file; false on failure.
using ContentWriter = std::function<bool(int fd)>;

// The old file is untouched, and no temporary file is left, on failure.
ReplaceResult replace_file(const std::filesystem::path& path, const ContentWriter& write,
                           const ReplaceOptions& options = {});
ReplaceResult replace_file(const std::filesystem::path& path, std::string_view bytes,
                           const ReplaceOptions& options = {});

// Removes the temporary files of `path` whose writers were killed, as each
// replace_file of it does first: for a save that finds nothing to change.
void remove_leftovers_of(const std::filesystem::path& path);

// True for a name replace_file gives its temporary files.
bool is_temporary_name(std::string_view file_name);

}  // namespace lum::platform
