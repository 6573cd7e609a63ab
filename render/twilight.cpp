#include "render/twilight.h"

#include <cmath>

#include "astro/sun_position.h"
#include "astro/sun_rise_set.h"

SubSolarPoint ShadingSun = {0.0, 180.0};

namespace {

// The lower edge of each band above night, lowest first: the band of a
// pixel is the number of these its Sun's altitude lies above.
const double kBandFloors[kTwilightSteps] = {-18.0, -12.0, -6.0, kSunriseAltitude};

// The columns of one band's run in a row: first .. last, wrapping past the
// map's edge, or every column, or none.
struct BandRun {
  BOOL whole;
  int first;
  int last;  // below first: no column
};

// The runs of the bands above night in row `row`, lowest band first; how
// many the Sun reaches (the higher bands nest inside the lower ones).
int RowRuns(const SubSolarPoint& sun, int columns, int rows, int row, BandRun runs[kTwilightSteps]) {
  const double latitude = (90.0 - (row + 0.5) * 180.0 / rows) * kRadiansPerDegree;
  const double declination = sun.declination * kRadiansPerDegree;
  const double along = std::sin(latitude) * std::sin(declination);
  const double across = std::cos(latitude) * std::cos(declination);
  // The sub-solar point as a column, pixel centres on whole numbers.
  const double noon = sun.degreesFromEdge * columns / 360.0 - 0.5;
  for (int k = 0; k < kTwilightSteps; ++k) {
    const double edge = std::sin(kBandFloors[k] * kRadiansPerDegree);
    // Above the edge where cos H > limit: nowhere past 1, everywhere below -1.
    const double limit = across > 0.0 ? (edge - along) / across : (along > edge ? -2.0 : 2.0);
    if (limit >= 1.0) return k;  // the higher edges are not reached either
    if (limit <= -1.0) {
      runs[k] = BandRun{TRUE, 0, columns - 1};
      continue;
    }
    const double half = std::acos(limit) * kDegreesPerRadian * columns / 360.0;
    // The columns whose centres lie strictly within half of noon.
    const int first = static_cast<int>(std::floor(noon - half)) + 1;
    const int last = static_cast<int>(std::ceil(noon + half)) - 1;
    runs[k] = BandRun{last - first + 1 >= columns, first, last};
  }
  return kTwilightSteps;
}

// The run's first column on the map, 0 to columns - 1.
int RunStart(const BandRun& run, int columns) {
  const int start = run.first % columns;
  return start < 0 ? start + columns : start;
}

BOOL RunHolds(const BandRun& run, int columns, int x) {
  if (run.whole) return TRUE;
  if (run.last < run.first) return FALSE;
  int offset = (x - RunStart(run, columns)) % columns;
  if (offset < 0) offset += columns;
  return offset <= run.last - run.first ? TRUE : FALSE;
}

void FillRun(TwilightBand* bands, int columns, const BandRun& run, TwilightBand band) {
  if (run.whole) {
    for (int i = 0; i < columns; ++i) bands[i] = band;
    return;
  }
  const int count = run.last - run.first + 1;
  for (int n = 0, i = RunStart(run, columns); n < count; ++n, ++i) {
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
  BandRun runs[kTwilightSteps];
  const int reached = RowRuns(sun, columns, rows, row, runs);
  for (int k = 0; k < reached; ++k) FillRun(bands, columns, runs[k], static_cast<TwilightBand>(k + 1));
}

TwilightBand TwilightBandAt(const SubSolarPoint& sun, int columns, int rows, int x, int y) {
  BandRun runs[kTwilightSteps];
  const int reached = RowRuns(sun, columns, rows, y, runs);
  int band = kBandNight;
  for (int k = 0; k < reached; ++k) {
    if (RunHolds(runs[k], columns, x)) band = k + 1;
  }
  return static_cast<TwilightBand>(band);
}
