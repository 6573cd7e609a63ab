// String tables: the strings of a module in blocks of sixteen, block n
// (numbered from 1) holding strings 16 × (n − 1) to 16 × n − 1, each stored
// as a count of UTF-16 units and the units, an absent string as count 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "win16.h"

namespace lum::platform {

// String `index` (0 to 15) of one block, in code page 1252; none when the
// block is too short to hold it.
std::optional<std::string> string_in_block(std::span<const std::byte> block, unsigned index);

// String `id` of the module's table; none when it is missing or empty.
std::optional<std::string> load_string(HINSTANCE instance, UINT id);

}  // namespace lum::platform
