#include "render/terminator.h"

#include <cmath>

namespace {

const double kRadiansPerDegree = 0.017453292519943295;
const double kDegreesPerRadian = 57.29577951308232;

// A store at a row outside the table is dropped: when the declination is
// within rounding of 0 the first point can land one row past the end.
void StoreRow(TerminatorTable table, SHORT rows, int row, int value) {
  if (row >= 0 && row < rows) table[row] = static_cast<SHORT>(value);
}

// Rows beyond the terminator's extreme latitude on the summer side see the
// Sun all day: from the summer pole toward the equator, every row up to and
// including the first one the curve reached is made wholly lit.
void FillPolarDay(TerminatorTable table, SHORT cols, SHORT rows, double declination) {
  const int start = declination < 0 ? rows - 1 : 0;
  const int step = declination < 0 ? -1 : 1;
  const int middle = rows / 2;
  for (int row = start; row != middle; row += step) {
    if (table[row] != -1) {
      for (int back = row; back != start - step; back -= step) table[back] = cols;
      return;
    }
  }
}

}  // namespace

void ComputeTerminator(TerminatorTable table, SHORT cols, SHORT rows, double declination) {
  for (int row = 0; row < rows; ++row) table[row] = -1;

  const double d = -(kRadiansPerDegree * declination);
  const double sd = std::sin(d);
  const double cd = std::cos(d);

  bool first = true;
  SHORT previousRow = 0;   // A: the row counted from the top of the point before
  SHORT previousHalf = 0;  // w: the half-width of the point before
  for (double t = -1.5707963267948966; t <= 1.5717963267948964; t += 0.031415926535897934) {
    const double x = -(std::sin(t) * sd);
    const double y = std::cos(t);
    const double z = std::sin(t) * cd;
    const double lambda = (y == 0.0 && x == 0.0) ? 0.0 : std::atan2(y, x) * kDegreesPerRadian;
    const double phi = std::asin(z) * kDegreesPerRadian;
    const SHORT p = static_cast<SHORT>(rows - (phi + 90) * (rows * 0.005555555555555556));
    const SHORT q = static_cast<SHORT>((cols * 0.002777777777777778) * lambda);

    if (!first) {
      if (p == previousRow) {
        StoreRow(table, rows, rows - 1 - p, 2 * (q == 0 ? 1 : q));
      } else {
        const double slope = static_cast<double>(q - previousHalf) / (p - previousRow);
        const int step = p > previousRow ? 1 : -1;
        for (int s = previousRow; s != p; s += step) {
          int v = static_cast<int>(std::floor((s - previousRow) * slope + 0.5)) + previousHalf;
          if (v == 0) v = 1;
          StoreRow(table, rows, rows - 1 - s, 2 * v);
        }
      }
    }
    first = false;
    previousRow = p;
    previousHalf = q;
  }

  FillPolarDay(table, cols, rows, declination);
}
