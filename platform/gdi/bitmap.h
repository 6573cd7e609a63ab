// Bitmaps inside GDI: making one of the screen's kind, and turning a
// device-independent bitmap held in memory into one.
#pragma once

#include <cstddef>
#include <span>

#include "win16.h"

namespace lum::platform::gdi {

HBITMAP create_bitmap_object(int width, int height, int bits);
// A bitmap of the screen's kind from a packed DIB (information header,
// colour table, pixels), its colours matched to the screen's nearest; none
// when the bytes are not a DIB this platform reads.
HBITMAP bitmap_from_packed_dib(std::span<const std::byte> dib);

}  // namespace lum::platform::gdi
