// Reading a whole file at once, up to a size: a settings file, a compiled
// zone. Only a regular file is read, opened without waiting, so that a
// pipe or a device in its place is refused rather than waited on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace lum::platform {

// kMissing: nothing is there (nor the folder it would be in).
// kUnreadable: something is there but cannot be read: no permission, a
//   folder, a pipe or a device, an I/O error.
// kTooLarge: a file of more bytes than the reader takes.
enum class ReadOutcome { kRead, kMissing, kUnreadable, kTooLarge };

struct FileContents {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string bytes;  // empty unless kRead
};

constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

FileContents read_whole_file(const std::filesystem::path& path, std::size_t largest = kAnySize);

}  // namespace lum::platform
