// A colour as the headless screen's pictures hold it.
#pragma once

#include <cstdint>

#include "win16.h"

namespace lum::test {

// A COLORREF as the screen's 0xRRGGBB.
inline std::uint32_t ScreenRgb(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

}  // namespace lum::test
