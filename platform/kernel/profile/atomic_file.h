// Reading a whole file, and replacing one so that a crash, a kill or a full
// disk at any moment leaves either the old contents or the new, never a
// mixture: the new contents go to a temporary file in the same folder, are
// flushed to disk, and the temporary file is renamed over the old one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lum::platform {

enum class ReadOutcome { kRead, kMissing, kUnreadable };

struct FileContents {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string bytes;
};

// kMissing when nothing is there, kUnreadable for a file that exists but
// cannot be read (no permission, a folder, an I/O error).
FileContents read_whole_file(const std::filesystem::path& path);

// False when the new contents could not be put in place; the old file is
// then untouched and no temporary file is left behind.
bool replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lum::platform
