#include "render/twilight.h"

#include <cmath>
#include <vector>

SubSolarPoint ShadingSun = {0.0, 180.0};

namespace {

const double kRadiansPerDegree = 0.017453292519943295;
const double kDegreesPerRadian = 57.29577951308232;

// The lower edge of each band above night, lowest first: the band of a
// pixel is the number of these its Sun's altitude lies above.
const double kBandFloors[kTwilightSteps] = {-18.0, -12.0, -6.0, -0.833};

// Fills columns first .. last (mod columns) with `band`.
void FillRun(TwilightBand* bands, int columns, int first, int last, TwilightBand band) {
  if (last - first + 1 >= columns) {
    for (int i = 0; i < columns; ++i) bands[i] = band;
    return;
  }
  int start = first % columns;
  if (start < 0) start += columns;
  const int count = last - first + 1;
  for (int n = 0, i = start; n < count; ++n, ++i) {
    if (i == columns) i = 0;
    bands[i] = band;
  }
}

}  // namespace

LPCSTR TwilightBandName(TwilightBand band) {
  switch (band) {
    case kBandDay: return "day";
    case kBandCivil: return "civil";
    case kBandNautical: return "nautical";
    case kBandAstronomical: return "astronomical";
    default: return "night";
  }
}

void TwilightRowBands(const SubSolarPoint& sun, int columns, int rows, int row, TwilightBand* bands) {
  for (int i = 0; i < columns; ++i) bands[i] = kBandNight;
  const double latitude = (90.0 - (row + 0.5) * 180.0 / rows) * kRadiansPerDegree;
  const double declination = sun.declination * kRadiansPerDegree;
  const double along = std::sin(latitude) * std::sin(declination);
  const double across = std::cos(latitude) * std::cos(declination);
  // The sub-solar point as a column, pixel centres on whole numbers.
  const double noon = sun.degreesFromEdge * columns / 360.0 - 0.5;
  for (int k = 0; k < kTwilightSteps; ++k) {
    const TwilightBand band = static_cast<TwilightBand>(k + 1);
    const double floor = std::sin(kBandFloors[k] * kRadiansPerDegree);
    // Above the floor where cos H > limit: nowhere past 1, everywhere below -1.
    const double limit = across > 0.0 ? (floor - along) / across : (along > floor ? -2.0 : 2.0);
    if (limit >= 1.0) return;  // the higher floors are not reached either
    if (limit <= -1.0) {
      FillRun(bands, columns, 0, columns - 1, band);
      continue;
    }
    const double half = std::acos(limit) * kDegreesPerRadian * columns / 360.0;
    // The columns whose centres lie strictly within half of noon.
    const int first = static_cast<int>(std::floor(noon - half)) + 1;
    const int last = static_cast<int>(std::ceil(noon + half)) - 1;
    if (last >= first) FillRun(bands, columns, first, last, band);
  }
}

TwilightBand TwilightBandAt(const SubSolarPoint& sun, int columns, int rows, int x, int y) {
  std::vector<TwilightBand> bands(static_cast<std::size_t>(columns));
  TwilightRowBands(sun, columns, rows, y, bands.data());
  return bands[static_cast<std::size_t>(x)];
}
