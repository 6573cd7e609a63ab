/*
 * Reads a regular file into memory in 64 KB chunks, holding it to the caller's limit twice: by its
 * measured size before reading and again as the bytes arrive. A failure carries its outcome and no
 * bytes, even when part of the file was already read.
 */
#include "platform/kernel/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/kernel/files/descriptor.h"

namespace lum::platform {
namespace {

FileContents failed(ReadOutcome outcome) { return FileContents{outcome, {}}; }

}  // namespace

FileContents read_whole_file(const std::filesystem::path& path, std::size_t largest) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    return failed(errno == ENOENT || errno == ENOTDIR ? ReadOutcome::kMissing : ReadOutcome::kUnreadable);
  }
  struct stat info {};
  // Asked of the open descriptor, not the path, so what is checked is what gets read.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return failed(ReadOutcome::kUnreadable);
  if (static_cast<std::uintmax_t>(info.st_size) > largest) return failed(ReadOutcome::kTooLarge);
  FileContents result{ReadOutcome::kRead, {}};
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(ReadOutcome::kUnreadable);
    if (n == 0) return result;
    // The file may have grown since it was measured.
    if (static_cast<std::size_t>(n) > largest - result.bytes.size()) return failed(ReadOutcome::kTooLarge);
    // The bytes held stay within largest, so the subtraction above cannot wrap: with 10 allowed
    // and 8 held, 3 more are refused.
    result.bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace lum::platform
