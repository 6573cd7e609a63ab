#include "render/moon_view.h"

#include <cmath>

#include "astro/bright_limb.h"
#include "astro/moon_position.h"
#include "astro/sun_position.h"
#include "render/moon_geometry.h"
#include "render/moon_icon.h"
#include "render/sky_options.h"
#include "render/zone_place.h"

namespace {

// The disc in continuous icon coordinates (pixel column c spans c to c + 1):
// centred between columns 15 and 16 and on the middle of row 14, so that
// turning half round about it maps pixel (c, r) to (31 - c, 28 - r) and the
// disc onto itself.
const double kDiscCentreX = 16.0;
const double kDiscCentreY = 14.5;
// The picture's disc is 28 columns wide and 27 rows high (rows 1 to 27).
const double kDiscHalfWidth = 14.0;
const double kDiscHalfHeight = 13.5;
const int kLastTurnedRow = 28;

BOOL MaskOpaque(const BYTE* mask, int column, int row) {
  return (mask[row * 4 + column / 8] & (0x80 >> (column % 8))) == 0;
}

// The saver's mask turned half round; rows 29 to 31 stay transparent.
const BYTE* TurnedMask() {
  static BYTE turned[128];
  static BOOL made = FALSE;
  if (made) return turned;
  for (int row = 0; row < kMoonIconSize; ++row) {
    for (int column = 0; column < kMoonIconSize; ++column) {
      const BOOL opaque = row <= kLastTurnedRow && MaskOpaque(MoonMask, 31 - column, kLastTurnedRow - row);
      BYTE& byte = turned[row * 4 + column / 8];
      if (opaque) {
        byte = static_cast<BYTE>(byte & ~(0x80 >> (column % 8)));
      } else {
        byte = static_cast<BYTE>(byte | (0x80 >> (column % 8)));
      }
    }
  }
  made = TRUE;
  return turned;
}

// The picture turned half round about the disc's centre.
void TurnPicture(HDC picture) {
  COLORREF pixels[kMoonIconSize * (kLastTurnedRow + 1)];
  for (int row = 0; row <= kLastTurnedRow; ++row)
    for (int column = 0; column < kMoonIconSize; ++column)
      pixels[row * kMoonIconSize + column] = GetPixel(picture, column, row);
  for (int row = 0; row <= kLastTurnedRow; ++row)
    for (int column = 0; column < kMoonIconSize; ++column)
      SetPixel(picture, column, row, pixels[(kLastTurnedRow - row) * kMoonIconSize + (31 - column)]);
}

// The bright limb's position angle at `date`, from the Sun's and the Moon's
// places on the sky.
double LimbAngleAt(JulianDate date) {
  double sunRa = 0, sunDec = 0, longitude = 0, latitude = 0, moonRa = 0, moonDec = 0;
  ComputeSunPosition(date, sunRa, sunDec);
  ComputeMoonPosition(date, longitude, latitude);
  EclipticToEquatorial(date, longitude, latitude, moonRa, moonDec);
  return BrightLimbAngle(sunRa, sunDec, moonRa, moonDec);
}

}  // namespace

BOOL MoonSeenFromSouth(WORD view) {
  if (view == kMoonViewSouth) return TRUE;
  if (view != kMoonViewZone) return FALSE;
  return ZoneInForcePlace.known && ZoneInForcePlace.latitude < 0 ? TRUE : FALSE;
}

double MoonImageAngle(double limbAngle, BOOL south) { return 90.0 + limbAngle + (south ? 180.0 : 0.0); }

BOOL MoonPixelLitAsSeen(int column, int row, double phase, double imageAngle) {
  const double theta = imageAngle * kRadiansPerDegree;
  // Towards the bright limb (screen y grows downward) and across it.
  const double ux = std::cos(theta), uy = -std::sin(theta);
  // In units of the disc's half-width and half-height, the disc a circle.
  const double px = (column + 0.5 - kDiscCentreX) / kDiscHalfWidth, py = (row + 0.5 - kDiscCentreY) / kDiscHalfHeight;
  const double along = px * ux + py * uy;
  const double across = px * uy - py * ux;
  const double halfWidth = std::sqrt(std::fmax(0.0, 1.0 - across * across));
  return along >= std::cos(6.283185307179586 * phase) * halfWidth ? TRUE : FALSE;
}

const BYTE* MoonViewMask(BOOL south) { return south ? TurnedMask() : MoonMask; }

void ShadeMoonAsSeen(HDC picture, double phase, JulianDate date, BOOL south) {
  MoonIcon.south = south;
  MoonIcon.turned = TRUE;
  MoonIcon.limbAngle = LimbAngleAt(date);
  if (south) TurnPicture(picture);
  const double imageAngle = MoonImageAngle(MoonIcon.limbAngle, south);
  const BYTE* mask = MoonViewMask(south);
  for (int row = 0; row < kMoonIconSize; ++row)
    for (int column = 0; column < kMoonIconSize; ++column)
      if (MaskOpaque(mask, column, row) && !MoonPixelLitAsSeen(column, row, phase, imageAngle))
        SetPixel(picture, column, row, RGB(0, 0, 0));
}
