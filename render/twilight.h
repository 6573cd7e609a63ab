// The twilight bands: where on the map the Sun stands above the horizon,
// in civil, nautical or astronomical twilight, or deep below it. Each map
// pixel takes the band of its centre, from the Sun's altitude there.
#ifndef LUMATERRA_RENDER_TWILIGHT_H
#define LUMATERRA_RENDER_TWILIGHT_H

#include "win16.h"

// A band's share of daylight in quarters, which is also how much of the
// day picture it shows: the day shows it whole, night not at all.
enum TwilightBand : BYTE {
  kBandNight = 0,         // the Sun more than 18 degrees below the horizon
  kBandAstronomical = 1,  // 12 to 18 degrees below
  kBandNautical = 2,      // 6 to 12 degrees below
  kBandCivil = 3,         // from the Sun's upper limb on the horizon to 6 degrees below
  kBandDay = 4,           // the upper limb above the horizon (the centre above -0.833 degrees)
};
const int kTwilightSteps = 4;  // the day's band in quarters

// The band's name as lumsnap reports it: "day", "civil", "nautical",
// "astronomical" or "night".
LPCSTR TwilightBandName(TwilightBand band);

// The point under the Sun, in degrees: its declination and how far east of
// the map's left edge (180 degrees west) it lies, in [0, 360).
struct SubSolarPoint {
  double declination;
  double degreesFromEdge;
};

// The Sun of the frame being shaded; set by the frame before its shading,
// read by the shading and by what reports a pixel's band.
extern SubSolarPoint ShadingSun;

// The bands of map row `row` of a map `columns` by `rows` pixels spanning
// the whole globe, into bands[0 .. columns - 1]. The Sun's altitude at a
// pixel's centre is asin(sin lat sin dec + cos lat cos dec cos H), H the
// hour angle; each band's edge is one arc of cos H per row, so the row is
// filled as runs centred on the sub-solar column, wrapping at the map's
// edges, and polar day and night fall out as whole rows.
void TwilightRowBands(const SubSolarPoint& sun, int columns, int rows, int row, TwilightBand* bands);

// The band of pixel (x, y) of a map of `columns` by `rows` pixels.
TwilightBand TwilightBandAt(const SubSolarPoint& sun, int columns, int rows, int x, int y);

// Whether pixel (x, y) of the map, counted from its top-left corner, shows
// the day picture on screens that can show each pixel only as day or night:
// an ordered dither over 4 by 4 pixels, lit in the band's share.
inline BOOL TwilightDitherLit(TwilightBand band, int x, int y) {
  static const BYTE kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return kOrder[y & 3][x & 3] < band * 4 ? TRUE : FALSE;
}

#endif
