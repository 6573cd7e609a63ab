#include "render/place_mark.h"

#include "render/shading.h"

namespace {

// One row a string, centre at row 4, column 4: G green, B black, blank
// left as the map has it.
const char* const kMarkRows[kPlaceMarkSize] = {
    "  BBBBB  ",
    " BGGGGGB ",
    "BGBBBBBGB",
    "BGBGGGBGB",
    "BGBGGGBGB",
    "BGBGGGBGB",
    "BGBBBBBGB",
    " BGGGGGB ",
    "  BBBBB  ",
};

// Column `part` of `parts` along `length` pixels from `first`, kept on
// the last pixel.
SHORT GridPixel(LONG first, LONG length, double part, double parts) {
  LONG offset = static_cast<LONG>(length * (part / parts));
  if (offset >= length) offset = length - 1;
  if (offset < 0) offset = 0;
  return static_cast<SHORT>(first + offset);
}

}  // namespace

void PlaceMarkPixel(const MapPlacement& placement, double latitude, double longitude, SHORT* x, SHORT* y) {
  const RECT map = ShadedMapExtent(placement);
  *x = GridPixel(map.left, map.right - map.left, longitude + 180.0, 360.0);
  *y = GridPixel(map.top, map.bottom - map.top, 90.0 - latitude, 180.0);
}

void DrawPlaceMark(HDC dc, SHORT x, SHORT y) {
  const SHORT half = kPlaceMarkSize / 2;
  for (SHORT row = 0; row < kPlaceMarkSize; ++row) {
    for (SHORT column = 0; column < kPlaceMarkSize; ++column) {
      const char cell = kMarkRows[row][column];
      if (cell == ' ') continue;
      const COLORREF colour = cell == 'G' ? RGB(0, 255, 0) : RGB(0, 0, 0);
      SetPixel(dc, x - half + column, y - half + row, colour);
    }
  }
}
