#include "render/map_placement.h"

#include <cmath>

MapPlacement PlaceMap(SHORT cx, SHORT cy, SHORT lineHeight, SHORT r1, SHORT r2, SHORT bandBelow) {
  SHORT width = static_cast<SHORT>(cx / 2);
  if (cy - lineHeight < width) width = static_cast<SHORT>(cy - lineHeight);
  SHORT height = static_cast<SHORT>(width / 2);
  // The band below starts past the stretched picture's extra row.
  const SHORT below = static_cast<SHORT>(bandBelow > 0 ? bandBelow + 1 : 0);
  if (below > 0 && cy - (height + lineHeight + below) - 1 < 0) {
    height = static_cast<SHORT>(cy - (lineHeight + below) - 1 > 0 ? cy - (lineHeight + below) - 1 : 0);
    width = static_cast<SHORT>(height * 2);
  }

  // Products in 32 bits from 16-bit operands; quotients truncate toward zero.
  const SHORT x = static_cast<SHORT>(static_cast<LONG>(r1) * (cx - width - 1) / 32767);
  const SHORT y =
      static_cast<SHORT>(static_cast<LONG>(r2) * (cy - (height + lineHeight + below) - 1) / 32767 + lineHeight);

  MapPlacement p;
  p.left = x;
  p.top = y;
  p.right = static_cast<SHORT>(x + width);
  p.bottom = static_cast<SHORT>(y + height);
  return p;
}

double DegreesFromMapEdge(double rightAscension, double siderealHours) {
  const double lambda = rightAscension - 15 * siderealHours + 180;
  return lambda - 360 * std::floor(lambda * (1.0 / 360));
}

SHORT ColumnFromMapEdge(double degreesFromEdge, SHORT cols) {
  const double lambda = degreesFromEdge - 360 * std::floor(degreesFromEdge * (1.0 / 360));
  SHORT column = static_cast<SHORT>((cols * (1.0 / 360)) * lambda);
  // Rounding can leave lambda a hair below 360 after the reduction, which
  // would name the column one past the last; that meridian is column 0.
  if (column >= cols || column < 0) column = 0;
  return column;
}

SHORT NoonColumn(double rightAscension, double siderealHours, SHORT cols) {
  return ColumnFromMapEdge(DegreesFromMapEdge(rightAscension, siderealHours), cols);
}
