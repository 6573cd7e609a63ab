// The drawing steps that every operation is built from, in device
// coordinates and clipped to the context: plotting a pixel, filling a
// rectangle with a raster operation, the value of a brush. The public calls
// are built on them: shapes.cpp (rectangles, lines, pixels),
// block_transfer.cpp (StretchBlt, BitBlt), text.cpp, dib_draw.cpp.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gdi/dc.h"

namespace lum::platform::gdi {

RECT to_device(const DcState& dc, const RECT& logical);

// Whether a device point may be drawn in the context.
bool may_draw(DcState& dc, int x, int y);
void plot(DcState& dc, int x, int y, std::uint32_t value);

// Applies a raster operation without source over a device rectangle.
void rop_rect(DcState& dc, const RECT& device, DWORD rop, std::uint32_t pattern);

// The device value of a brush on the context; nothing for a hollow brush.
// Besides real brushes, the handles 1 to 21 stand for system colours
// (COLOR_xxx + 1), as window classes name them.
bool brush_value(DcState& dc, HBRUSH brush, std::uint32_t& value);

}  // namespace lum::platform::gdi
