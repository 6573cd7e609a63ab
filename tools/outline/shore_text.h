// Shoreline pieces as GMT's coast module dumps them (-M): a header line
// "> Shore Bin # b, Level l" before each piece, then one "lon<TAB>lat" line
// per point, in degrees.
#ifndef LUMATERRA_TOOLS_OUTLINE_SHORE_TEXT_H
#define LUMATERRA_TOOLS_OUTLINE_SHORE_TEXT_H

#include <istream>
#include <vector>

namespace outline {

struct GeoPoint {
  double lon;  // degrees east, -180..180 (360 more or less accepted)
  double lat;  // degrees north, -90..90
};

struct ShorePiece {
  int level = 0;  // 1 land against sea, 2 lake, ...; 0 when the header names none
  std::vector<GeoPoint> points;
};

// Reads every piece of a dump. Blank lines and '#' comments are skipped;
// a point before the first header, or a line that is not two numbers,
// throws std::runtime_error naming the line.
std::vector<ShorePiece> ReadShorePieces(std::istream& in);

}  // namespace outline

#endif
