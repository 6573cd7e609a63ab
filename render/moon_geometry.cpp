/*
 * Turns a sky position into the icon's corner in screen pixels, and a phase into the span of lit
 * columns shared by two mirrored disc rows, by arithmetic alone.
 */
#include "render/moon_geometry.h"

#include <cmath>

void MoonIconPlace(double rightAscension, double declination, double siderealHours, const MapPlacement& placement,
                   SHORT* x, SHORT* y) {
  const double v = DegreesFromMapEdge(rightAscension, siderealHours);
  const SHORT w1 = static_cast<SHORT>(placement.right - placement.left + 1);
  const SHORT h1 = static_cast<SHORT>(placement.bottom - placement.top + 1);
  *x = static_cast<SHORT>(static_cast<SHORT>(w1 * (1.0 / 360) * v) + placement.left - kMoonDiscColumn);
  *y = static_cast<SHORT>(static_cast<SHORT>(h1 - h1 * (1.0 / 180) * (90 + declination)) + placement.top - 13);
}

void MoonLitColumns(double phase, int rowOffset, SHORT* left, SHORT* right) {
  const double c = std::cos(6.283185307179586 * phase);
  // Half the disc's width on these rows; c scales it to place the shadow's edge. On the centre row
  // at phase 0.25 it is 14 and c is about 0, so columns 16 to 30 stay lit.
  const double w = 14 * std::cos(std::asin(rowOffset / 14.0));
  if (phase < 0.5) {
    *left = static_cast<SHORT>(16 + c * w);
    *right = static_cast<SHORT>(16 + w);
  } else {
    *left = static_cast<SHORT>(16 - w);
    *right = static_cast<SHORT>(16 - c * w);
  }
}
