// Device contexts: where drawing goes (the screen seen through a window's
// visible part, or the bitmap selected into a memory context), with the
// selected objects and the text and stretching modes.
//
// Coordinates given to the drawing calls are logical: the device point is
// the logical point plus the context's origin (a window's client area on
// the screen; 0, 0 in memory). Clipping is to a list of disjoint device
// rectangles.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/rect_math.h"
#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

struct DcState {
  bool memory = false;
  POINT origin{0, 0};
  std::vector<RECT> visible;  // window contexts: disjoint device rectangles on the screen

  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;  // memory contexts only
  HGDIOBJ palette = nullptr;
  bool palette_background = false;  // SelectPalette's force_background

  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int stretch_mode = BLACKONWHITE;
  POINT position{0, 0};
};

DcState* find_dc(HDC dc);
HDC add_dc(DcState state);
void remove_dc(HDC dc);

// The surface a context draws on: the screen, or its selected bitmap.
Surface& dc_surface(DcState& dc);
// The device rectangles the context may change (disjoint).
std::vector<RECT> dc_clip(DcState& dc);

// Colours of a context. device_value resolves a COLORREF for drawing on the
// context's surface: PALETTEINDEX and PALETTERGB through the selected
// palette, a plain colour to the device's nearest.
std::uint32_t device_value(DcState& dc, COLORREF color);
COLORREF colorref_of_value(DcState& dc, std::uint32_t value);
// The colour of a logical palette entry of the context's palette.
Rgb palette_entry_color(DcState& dc, int index);
// The colours of all entries of the context's palette.
std::vector<Rgb> palette_colors(DcState& dc);
// The device value for an entry of the context's palette.
std::uint32_t palette_entry_value(DcState& dc, int index);

// Records a change to the surface (device rectangle, already clipped) for
// take_changed_rects when the surface is the screen.
void note_drawn(const Surface& surface, const RECT& device_rect);

// The same area as `rects` in rectangles that do not overlap.
std::vector<RECT> make_disjoint(std::span<const RECT> rects);

// The stock objects; made the first time any is asked for.
HGDIOBJ stock_object(int index);
HGDIOBJ default_bitmap();

}  // namespace lum::platform::gdi
