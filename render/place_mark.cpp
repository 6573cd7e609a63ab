#include "render/place_mark.h"

#include "render/map_point.h"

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

}  // namespace

void PlaceMarkPixel(const MapPlacement& placement, double latitude, double longitude, SHORT* x, SHORT* y) {
  MapPointPixel(placement, latitude, longitude + 180.0, x, y);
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
