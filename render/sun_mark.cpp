#include "render/sun_mark.h"

#include "render/map_point.h"
#include "render/moon_icon.h"
#include "render/saver_globals.h"
#include "render/sky_options.h"

SunMarkState SunMark = {nullptr, 0, 0, 0, 0, 0.0, 0.0, FALSE};

// Opaque exactly where the picture is not black (tools/sunmark writes it
// with the picture).
const BYTE SunMask[128] = {
    0xFF, 0xFF, 0xFF, 0xFF,  // row 0
    0xFF, 0xFF, 0xFF, 0xFF,  // row 1
    0xFF, 0xFF, 0xFF, 0xFF,  // row 2
    0xFF, 0xFF, 0xFF, 0xFF,  // row 3
    0xFF, 0xFF, 0xFF, 0xFF,  // row 4
    0xFF, 0xFF, 0xFF, 0xFF,  // row 5
    0xFF, 0xFF, 0xFF, 0xFF,  // row 6
    0xFF, 0xFF, 0xFF, 0xFF,  // row 7
    0xFF, 0xFE, 0xFF, 0xFF,  // row 8
    0xFF, 0xFE, 0xFF, 0xFF,  // row 9
    0xFF, 0xDE, 0xF7, 0xFF,  // row 10
    0xFF, 0xEF, 0xEF, 0xFF,  // row 11
    0xFF, 0xFC, 0x7F, 0xFF,  // row 12
    0xFF, 0xF8, 0x3F, 0xFF,  // row 13
    0xFF, 0xF0, 0x1F, 0xFF,  // row 14
    0xFF, 0x10, 0x11, 0xFF,  // row 15
    0xFF, 0xF0, 0x1F, 0xFF,  // row 16
    0xFF, 0xF8, 0x3F, 0xFF,  // row 17
    0xFF, 0xFC, 0x7F, 0xFF,  // row 18
    0xFF, 0xEF, 0xEF, 0xFF,  // row 19
    0xFF, 0xDE, 0xF7, 0xFF,  // row 20
    0xFF, 0xFE, 0xFF, 0xFF,  // row 21
    0xFF, 0xFE, 0xFF, 0xFF,  // row 22
    0xFF, 0xFF, 0xFF, 0xFF,  // row 23
    0xFF, 0xFF, 0xFF, 0xFF,  // row 24
    0xFF, 0xFF, 0xFF, 0xFF,  // row 25
    0xFF, 0xFF, 0xFF, 0xFF,  // row 26
    0xFF, 0xFF, 0xFF, 0xFF,  // row 27
    0xFF, 0xFF, 0xFF, 0xFF,  // row 28
    0xFF, 0xFF, 0xFF, 0xFF,  // row 29
    0xFF, 0xFF, 0xFF, 0xFF,  // row 30
    0xFF, 0xFF, 0xFF, 0xFF,  // row 31
};

namespace {

const SHORT kSunMarkCentre = 15;  // column and row of the mark's centre pixel

// The sun mark's icon, made once: the picture does not change.
HICON LoadSunMarkIcon() {
  HBITMAP picture = LoadBitmap(SaverInstance, "sunmark");
  if (picture == nullptr) return nullptr;
  HICON icon = nullptr;
  IconFromPicture(picture, SunMask, &icon);
  DeleteObject(picture);
  return icon;
}

}  // namespace

void SunMarkPlace(double rightAscension, double declination, double siderealHours, const MapPlacement& placement,
                  SHORT* column, SHORT* row) {
  MapPointPixel(placement, declination, DegreesFromMapEdge(rightAscension, siderealHours), column, row);
}

void UpdateSunMark(HDC screen, const MapPlacement& placement, double rightAscension, double declination,
                   double siderealHours) {
  if (!SkyView.SunMark) return;
  if (SunMark.icon == nullptr) SunMark.icon = LoadSunMarkIcon();
  SunMark.latitude = declination;
  SunMark.longitude = DegreesFromMapEdge(rightAscension, siderealHours) - 180.0;
  SunMarkPlace(rightAscension, declination, siderealHours, placement, &SunMark.column, &SunMark.row);
  SunMark.x = static_cast<SHORT>(SunMark.column - kSunMarkCentre);
  SunMark.y = static_cast<SHORT>(SunMark.row - kSunMarkCentre);
  PaintSunMark(screen);
}

void PaintSunMark(HDC screen) {
  if (!SkyView.SunMark || SunMark.icon == nullptr) return;
  DrawIcon(screen, SunMark.x, SunMark.y, SunMark.icon);
  SunMark.onScreen = TRUE;
}

void ResetSunMark() {
  if (SunMark.icon != nullptr) DestroyIcon(SunMark.icon);
  SunMark = SunMarkState{nullptr, 0, 0, 0, 0, 0.0, 0.0, FALSE};
}
