// A surface as a backend is handed the screen: a view of its pixels with
// the colours its device values show now.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/screen_image.h"
#include "platform/gdi/surface.h"

namespace lum::platform::gdi {

// The colour each device value of `surface` shows now, indexed by value;
// empty for a 32-bit surface, whose values are colours already.
std::vector<std::uint32_t> colour_lookup(const Surface& surface);
// The same into `lookup`, reusing what it holds: the screen's colours are
// looked up at every showing.
void colour_lookup(const Surface& surface, std::vector<std::uint32_t>& lookup);

// A view of `surface` whose colours are `colours` (colour_lookup's); valid
// while both are unchanged in size.
ScreenImage image_of(const Surface& surface, const std::vector<std::uint32_t>& colours);

}  // namespace lum::platform::gdi
