// Copying the platform's screen out to a desktop's pixels: the device
// values of a rectangle turned into 0x00RRGGBB colours, each logical pixel
// drawn as a square of scale by scale physical pixels (nearest neighbour:
// text stays sharp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

// The colour each device value of `screen` shows now, indexed by value;
// empty for a 32-bit screen, whose values are colours already.
std::vector<std::uint32_t> colour_lookup(const Surface& screen);

// Writes the part of `area` (logical pixels) that lies on `screen` into
// `target`, whose row y starts at target + y * pitch (in pixels) and which
// holds at least screen width * scale by screen height * scale pixels.
// Returns the part written, in logical pixels (empty when none).
RECT blit_scaled(const Surface& screen, const std::vector<std::uint32_t>& lookup, RECT area, int scale,
                 std::uint32_t* target, int pitch);

// The part of `area` that lies on `screen` (empty when none).
RECT clip_to_screen(const Surface& screen, RECT area);

// Writes `area`, which must lie on `screen`, into `target` with its top
// left corner at target[0]: logical row y of the area starts at physical
// row (y - area.top) * scale, each physical row `pitch` pixels long. For
// copying out through a buffer smaller than the screen.
void copy_scaled(const Surface& screen, const std::vector<std::uint32_t>& lookup, RECT area, int scale,
                 std::uint32_t* target, int pitch);

}  // namespace lum::platform::gdi
