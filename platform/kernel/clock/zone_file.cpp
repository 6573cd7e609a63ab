/*
 * Decides from a file's bytes whether it can be taken as compiled zone data. The file is read into
 * memory under a size limit, header_at turns a header into counts, and whole_block holds those
 * counts against the bytes that follow. In a file of version 2 or later the first block is only
 * measured, to find the second header, and the second block is the one checked.
 */
#include "platform/kernel/clock/zone_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/kernel/files/whole_file.h"

namespace lum::platform {
namespace {

// Larger files are no zone files: the database's largest is a few kilobytes.
constexpr std::size_t kLargestZoneFile = 1 << 20;
constexpr std::size_t kHeaderSize = 44;

struct Counts {
  std::uint64_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
};

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

std::optional<Counts> header_at(std::string_view file, std::size_t at) {
  if (file.size() < at + kHeaderSize || file.substr(at, 4) != "TZif") return std::nullopt;
  return Counts{big_endian(file, at + 20), big_endian(file, at + 24), big_endian(file, at + 28),
                big_endian(file, at + 32), big_endian(file, at + 36), big_endian(file, at + 40)};
}

// Summed in 64 bits, so that counts near 2^32 cannot wrap. With 4-byte times, 2 transitions, 2
// types and 8 abbreviation bytes give 2*4 + 2 + 2*6 + 8 = 30.
std::uint64_t block_size(const Counts& c, std::uint64_t time_size) {
  return c.time * time_size + c.time + c.type * 6 + c.chars + c.leap * (time_size + 4) + c.isstd + c.isut;
}

// The block after the header at `at` holds what its counts say, and every
// index in it points inside it.
bool whole_block(std::string_view file, std::size_t at, const Counts& c, std::uint64_t time_size) {
  // The two indicator lists may be left out, but otherwise need one entry for each type.
  if (c.type == 0 || c.chars == 0 || (c.isstd != 0 && c.isstd != c.type) || (c.isut != 0 && c.isut != c.type)) {
    return false;
  }
  const std::uint64_t start = at + kHeaderSize;
  // Must come before the loops, which index the file with no bounds check of their own.
  if (start + block_size(c, time_size) > file.size()) return false;
  const std::uint64_t indexes = start + c.time * time_size;
  for (std::uint64_t i = 0; i < c.time; ++i) {
    if (static_cast<unsigned char>(file[indexes + i]) >= c.type) return false;
  }
  const std::uint64_t types = indexes + c.time;
  for (std::uint64_t i = 0; i < c.type; ++i) {
    // A type takes 6 bytes; the last is its offset into the abbreviation bytes.
    if (static_cast<unsigned char>(file[types + i * 6 + 5]) >= c.chars) return false;
  }
  return true;
}

}  // namespace

bool is_whole_zone_file(const std::string& path) {
  const FileContents contents = read_whole_file(path, kLargestZoneFile);
  if (contents.outcome != ReadOutcome::kRead) return false;
  const std::string_view file(contents.bytes);
  const std::optional<Counts> first = header_at(file, 0);
  if (!first) return false;
  const char version = file[4];
  if (version == '\0') return whole_block(file, 0, *first, 4);
  if (version < '2' || version > '9') return false;
  const std::uint64_t second_at = kHeaderSize + block_size(*first, 4);
  if (second_at > file.size()) return false;
  const std::optional<Counts> second = header_at(file, static_cast<std::size_t>(second_at));
  return second && whole_block(file, static_cast<std::size_t>(second_at), *second, 8);
}

}  // namespace lum::platform
