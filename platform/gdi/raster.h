// Raster operations: how a pattern (the brush), a source and the destination
// combine into the new pixel. A ternary raster operation's third byte is
// its truth table over the pattern (0xF0), source (0xCC) and destination
// (0xAA) bits; every operation works on the bits of the device values, so
// on an indexed screen DSTINVERT inverts the index and on a 32-bit screen
// the RGB value.
#pragma once

#include <cstdint>

#include "win16.h"

namespace lum::platform::gdi {

constexpr std::uint8_t rop_table(DWORD rop) { return std::uint8_t((rop >> 16) & 0xFF); }

// Whether the operation reads the source, or the pattern.
constexpr bool rop_uses_source(DWORD rop) {
  std::uint8_t t = rop_table(rop);
  return ((t >> 2) & 0x33) != (t & 0x33);
}
constexpr bool rop_uses_pattern(DWORD rop) {
  std::uint8_t t = rop_table(rop);
  return ((t >> 4) & 0x0F) != (t & 0x0F);
}

constexpr std::uint32_t apply_rop(std::uint8_t table, std::uint32_t pattern, std::uint32_t source,
                                  std::uint32_t dest, std::uint32_t mask) {
  switch (table) {
    case 0x00: return 0;                   // BLACKNESS
    case 0xFF: return mask;                // WHITENESS
    case 0xCC: return source & mask;       // SRCCOPY
    case 0xF0: return pattern & mask;      // PATCOPY
    case 0x55: return ~dest & mask;        // DSTINVERT
    case 0xAA: return dest & mask;         // nothing
    case 0x66: return (source ^ dest) & mask;  // SRCINVERT
    case 0x88: return (source & dest) & mask;  // SRCAND
    case 0xEE: return (source | dest) & mask;  // SRCPAINT
    case 0x33: return ~source & mask;      // NOTSRCCOPY
    case 0x5A: return (pattern ^ dest) & mask;  // PATINVERT
    default: break;
  }
  std::uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((table >> i) & 1)) continue;
    std::uint32_t p = (i & 4) ? pattern : ~pattern;
    std::uint32_t s = (i & 2) ? source : ~source;
    std::uint32_t d = (i & 1) ? dest : ~dest;
    result |= p & s & d;
  }
  return result & mask;
}

}  // namespace lum::platform::gdi
