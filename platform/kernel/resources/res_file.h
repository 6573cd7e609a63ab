// The .res format that the resource compiler writes: a sequence of entries,
// each a header (data size, header size, type, name, flags, language) and
// the resource's bytes, every part aligned to four bytes. The file opens
// with an empty entry that marks the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kernel/resources/byte_reader.h"

namespace lum::platform {

struct ResEntry {
  ResourceId type;
  ResourceId name;
  std::uint16_t memory_flags = 0;
  std::uint16_t language = 0;
  std::span<const std::byte> data;  // inside the bytes given to parse_res
};

// Every well-formed entry up to the first that is truncated or corrupt; the
// bad entry and everything after it are left out (so they read as missing).
// The empty marker entry is not listed.
std::vector<ResEntry> parse_res(std::span<const std::byte> bytes);

}  // namespace lum::platform
