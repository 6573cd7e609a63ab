/*
 * Keeps one Moon icon up to date and draws it on the map. UpdateMoon drives the work from the
 * date: it shades a new picture when the last is too old, computes the place again when that is
 * too old, and paints only if the icon is not yet on the map. Both ways of shading open the
 * picture in a memory device context, blacken its dark pixels, make an icon of it and close it
 * again. The functions share MoonIcon, which also owns the icon handle.
 */
#include "render/moon_icon.h"

#include <cmath>

#include "astro/lunar_phase.h"
#include "astro/moon_position.h"
#include "render/moon_geometry.h"
#include "render/moon_view.h"
#include "render/saver_globals.h"
#include "render/sky_options.h"

const MoonIconState kNoMoonIcon = {kMoonNeverDate, kMoonNeverDate, 0.0, nullptr, 0, 0, FALSE, 0, 0, 0, 0, FALSE, FALSE, 0};
MoonIconState MoonIcon = kNoMoonIcon;

// Opaque exactly where the picture is not black.
const BYTE MoonMask[128] = {
    0xFF, 0xFF, 0xFF, 0xFF,  // row 0
    0xFF, 0xE0, 0x07, 0xFF,  // 1: columns 11-20
    0xFF, 0x80, 0x01, 0xFF,  // 2: 9-22
    0xFF, 0x00, 0x00, 0xFF,  // 3: 8-23
    0xFC, 0x00, 0x00, 0x3F,  // 4: 6-25
    0xFC, 0x00, 0x00, 0x3F,  // 5
    0xF8, 0x00, 0x00, 0x1F,  // 6: 5-26
    0xF0, 0x00, 0x00, 0x0F,  // 7: 4-27
    0xE0, 0x00, 0x00, 0x0F,  // 8: 3-27
    0xE0, 0x00, 0x00, 0x07,  // 9: 3-28
    0xE0, 0x00, 0x00, 0x07,  // 10
    0xC0, 0x00, 0x00, 0x03,  // 11: 2-29
    0xC0, 0x00, 0x00, 0x03,  // 12
    0xC0, 0x00, 0x00, 0x03,  // 13
    0xC0, 0x00, 0x00, 0x03,  // 14
    0xC0, 0x00, 0x00, 0x03,  // 15
    0xC0, 0x00, 0x00, 0x03,  // 16
    0xE0, 0x00, 0x00, 0x07,  // 17: 3-28
    0xE0, 0x00, 0x00, 0x07,  // 18
    0xE0, 0x00, 0x00, 0x07,  // 19
    0xF0, 0x00, 0x00, 0x0F,  // 20: 4-27
    0xF0, 0x00, 0x00, 0x0F,  // 21
    0xF8, 0x00, 0x00, 0x1F,  // 22: 5-26
    0xFC, 0x00, 0x00, 0x3F,  // 23: 6-25
    0xFE, 0x00, 0x00, 0x7F,  // 24: 7-24
    0xFF, 0x00, 0x00, 0xFF,  // 25: 8-23
    0xFF, 0xC0, 0x03, 0xFF,  // 26: 10-21
    0xFF, 0xF0, 0x1F, 0xFF,  // 27: 12-18
    0xFF, 0xFF, 0xFF, 0xFF,  // 28
    0xFF, 0xFF, 0xFF, 0xFF,  // 29
    0xFF, 0xFF, 0xFF, 0xFF,  // 30
    0xFF, 0xFF, 0xFF, 0xFF,  // 31
};

BOOL IconFromPicture(HBITMAP picture, const BYTE* mask, HICON* icon) {
  BITMAP info;
  if (GetObject(picture, sizeof info, &info) == 0) return FALSE;
  // One scan line takes bmWidthBytes in each plane, so a 32 by 32 picture with 1 plane and 32
  // bytes a line needs 1 * 32 * 32 = 1024 bytes.
  const DWORD size = static_cast<DWORD>(info.bmPlanes) * info.bmHeight * info.bmWidthBytes;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return FALSE;
  LPBYTE bits = static_cast<LPBYTE>(GlobalLock(memory));
  if (bits == nullptr) {
    GlobalFree(memory);
    return FALSE;
  }
  GetBitmapBits(picture, static_cast<LONG>(size), bits);
  *icon = CreateIcon(SaverInstance, info.bmWidth, info.bmHeight, static_cast<BYTE>(info.bmPlanes),
                     static_cast<BYTE>(info.bmBitsPixel), mask, bits);
  GlobalUnlock(memory);
  GlobalFree(memory);
  return TRUE;
}

namespace {

const double kShadeInterval = 0.003472222222222222;  // 5 minutes, in days
const double kPlaceInterval = 0.0006944444444444445; // 1 minute, in days

// Goes from the Moon's ecliptic position to right ascension and declination, and from these with
// the sidereal time to a pixel. Each step leaves its result in MoonIcon, where the next one reads
// it.
void PlaceMoonIcon(const MapPlacement& placement, JulianDate date) {
  ComputeMoonPosition(date, MoonIcon.longitude, MoonIcon.latitude);
  EclipticToEquatorial(date, MoonIcon.longitude, MoonIcon.latitude, MoonIcon.rightAscension, MoonIcon.declination);
  MoonIconPlace(MoonIcon.rightAscension, MoonIcon.declination, GreenwichSiderealTime(date), placement, &MoonIcon.x,
                &MoonIcon.y);
}

// Paints black the columns the phase leaves dark, row by row.
void ShadePhase(HDC picture, double phase) {
  // Works outwards from the disc's centre row: offset 0 is row 14 alone, offset 13 is rows 27 and
  // 1.
  for (int offset = 0; offset < kMoonDiscRadius; ++offset) {
    SHORT left = 0, right = 0;
    MoonLitColumns(phase, offset, &left, &right);
    if (left <= 0) continue;
    const int rows[2] = {kMoonDiscRow + offset, kMoonDiscRow - offset};
    // At offset 0 both entries name row 14, so it is painted once.
    for (int r = 0; r < (offset > 0 ? 2 : 1); ++r) {
      // Blackens columns 0 to left - 1, then those from right + 1 to 31. With left 10 and right
      // 20, that is columns 0 to 9 and 21 to 31. BLACKNESS needs no source, hence the null device
      // context.
      BitBlt(picture, 0, rows[r], left, 1, nullptr, 0, 0, BLACKNESS);
      if (right + 1 < kMoonIconSize) {
        BitBlt(picture, right + 1, rows[r], kMoonIconSize - (right + 1), 1, nullptr, 0, 0, BLACKNESS);
      }
    }
  }
}

// Turns the shaded picture into the current icon, shown through `mask`;
// FALSE when the memory for its pixels cannot be had.
BOOL MakeIconFrom(HBITMAP picture, const BYTE* mask) {
  HICON made = nullptr;
  if (!IconFromPicture(picture, mask, &made)) return FALSE;
  // The old icon goes only after the new pixels were read, so when their memory cannot be had the
  // previous icon stays in use.
  if (MoonIcon.icon != nullptr) DestroyIcon(MoonIcon.icon);
  MoonIcon.icon = made;
  return TRUE;
}

// The Moon's picture selected into a memory device context, its marker
// removed; FALSE, with nothing to release, when either cannot be had.
BOOL OpenMoonPicture(HDC screen, HBITMAP* picture, HDC* memory, HGDIOBJ* previous) {
  *picture = LoadBitmap(SaverInstance, "moonicon");
  if (*picture == nullptr) return FALSE;
  *memory = CreateCompatibleDC(screen);
  if (*memory == nullptr) {
    DeleteObject(*picture);
    return FALSE;
  }
  *previous = SelectObject(*memory, *picture);
  // The red marker pixel is never shown: it takes its right neighbour's colour.
  SetPixel(*memory, 20, 14, GetPixel(*memory, 21, 14));
  return TRUE;
}

void CloseMoonPicture(HBITMAP picture, HDC memory, HGDIOBJ previous) {
  // The picture has to leave the device context first, since GDI does not delete a bitmap that is
  // still selected into one.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(picture);
}

// The icon for the MoonView option's view of the sky at `date`.
void BuildMoonIconAsSeen(HDC screen, double phase, JulianDate date) {
  HBITMAP picture = nullptr;
  HDC memory = nullptr;
  HGDIOBJ previous = nullptr;
  if (!OpenMoonPicture(screen, &picture, &memory, &previous)) return;
  // Decided once and used for both the shading and the mask, so that the turned picture gets the
  // turned mask.
  const BOOL south = MoonSeenFromSouth(SkyView.MoonView);
  ShadeMoonAsSeen(memory, phase, date, south);
  MakeIconFrom(picture, MoonViewMask(south));
  CloseMoonPicture(picture, memory, previous);
}

}  // namespace

void BuildMoonIcon(HDC screen, double phase) {
  HBITMAP picture = nullptr;
  HDC memory = nullptr;
  HGDIOBJ previous = nullptr;
  if (!OpenMoonPicture(screen, &picture, &memory, &previous)) return;
  ShadePhase(memory, phase);
  MoonIcon.south = FALSE;
  MoonIcon.turned = FALSE;
  MakeIconFrom(picture, MoonMask);
  CloseMoonPicture(picture, memory, previous);
}

void PaintMoonIcon(HDC screen) {
  // With no icon yet, onScreen stays FALSE, so each later UpdateMoon tries to paint again.
  if (!Settings.ShowMoon || MoonIcon.icon == nullptr) return;
  DrawIcon(screen, MoonIcon.x, MoonIcon.y, MoonIcon.icon);
  MoonIcon.onScreen = TRUE;
}

void UpdateMoon(HDC screen, const MapPlacement& placement, JulianDate date) {
  if (!Settings.ShowMoon) return;
  if (std::fabs(MoonIcon.imageDate - date) > kShadeInterval) {
    // The date is noted before the icon is built, so a failed build is not tried again until the
    // interval has passed.
    MoonIcon.imageDate = date;
    // Makes the place out of date too, so that a newly shaded icon is also placed for the same
    // date.
    MoonIcon.placementDate = kMoonNeverDate;
    MoonIcon.phase = ComputeLunarPhase(date);
    if (SkyView.MoonView == kMoonViewNorth) {
      BuildMoonIcon(screen, MoonIcon.phase);
    } else {
      BuildMoonIconAsSeen(screen, MoonIcon.phase, date);
    }
  }
  if (std::fabs(MoonIcon.placementDate - date) > kPlaceInterval) {
    MoonIcon.placementDate = date;
    PlaceMoonIcon(placement, date);
  }
  // A new picture or place does not clear onScreen, so the change shows only once the flag is
  // cleared or PaintMoonIcon is called directly.
  if (!MoonIcon.onScreen) PaintMoonIcon(screen);
}

void ResetMoonIcon() {
  // The handle must be destroyed before the state is overwritten, as MoonIcon holds it.
  if (MoonIcon.icon != nullptr) DestroyIcon(MoonIcon.icon);
  MoonIcon = kNoMoonIcon;
}
