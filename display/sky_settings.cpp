/*
 * Moves the sky options between the global SkyView and the saver's section of the profile file.
 * Reading replaces a missing or unusable value by a default, so SkyView is usable whatever the
 * file holds. The place is stored as text, since the profile calls read only integers as numbers,
 * and passes through ParseDegrees on its way in.
 */
#include "display/sky_settings.h"

#include <cstdio>

#include "display/settings.h"
#include "render/saver_globals.h"

namespace {

WORD ReadFlag(LPCSTR key) {
  return GetPrivateProfileInt(SaverSection, key, 0, Texts.profileFile) != 0 ? 1 : 0;
}

// The key's text, or "" when it is missing.
void ReadText(LPCSTR key, LPSTR text, int size) {
  GetPrivateProfileString(SaverSection, key, "", text, size, Texts.profileFile);
}

// FALSE means a place was given but can't be used; no place at all is TRUE. Both texts are parsed
// before either is stored, so a failure leaves the old coordinates in SkyView.
BOOL ReadPlace() {
  char latitude[40];
  char longitude[40];
  ReadText("PlaceLatitude", latitude, sizeof latitude);
  ReadText("PlaceLongitude", longitude, sizeof longitude);
  // One key is enough to count as given; the missing one then fails in ParseDegrees as empty text.
  SkyView.PlaceGiven = latitude[0] != '\0' || longitude[0] != '\0';
  if (!SkyView.PlaceGiven) return TRUE;
  double north = 0.0;
  double east = 0.0;
  if (!ParseDegrees(latitude, 90.0, &north) || !ParseDegrees(longitude, 180.0, &east)) return FALSE;
  SkyView.PlaceLatitude = north;
  SkyView.PlaceLongitude = east;
  return TRUE;
}

BOOL WriteDegrees(LPCSTR key, double degrees) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", degrees);
  return WritePrivateProfileString(SaverSection, key, text, Texts.profileFile);
}

}  // namespace

BOOL ParseDegrees(LPCSTR text, double limit, double* degrees) {
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  double value = 0.0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) value = value * 10.0 + (*p - '0');
  if (*p == '.') {
    double scale = 0.1;
    for (++p; *p >= '0' && *p <= '9'; ++p, ++digits, scale /= 10.0) value += (*p - '0') * scale;
  }
  // Counting digits on both sides of the point lets "5." and ".5" pass but not "", "-" or ".". The
  // limit is tested before the sign is applied, so it bounds both directions.
  if (digits == 0 || *p != '\0' || value > limit) return FALSE;
  *degrees = negative ? -value : value;
  return TRUE;
}

void ReadSkyOptions() {
  SkyView.Twilight = ReadFlag("Twilight");
  // Unsigned, so the one upper bound below also turns away negative values.
  const UINT view = GetPrivateProfileInt(SaverSection, "MoonView", kMoonViewNorth, Texts.profileFile);
  SkyView.MoonView = view <= kMoonViewZone ? static_cast<WORD>(view) : static_cast<WORD>(kMoonViewNorth);
  SkyView.SunMark = ReadFlag("SunMark");
  SkyView.MyPlace = ReadFlag("MyPlace");
  if (!ReadPlace()) {
    SkyView.MyPlace = 0;
    SkyView.PlaceGiven = FALSE;
  }
}

BOOL WriteSkyOptions() {
  BOOL written = WriteSettingValue("Twilight", SkyView.Twilight);
  // The write stands before && so that an earlier failure doesn't skip it.
  written = WriteSettingValue("MoonView", SkyView.MoonView) && written;
  written = WriteSettingValue("SunMark", SkyView.SunMark) && written;
  written = WriteSettingValue("MyPlace", SkyView.MyPlace) && written;
  if (SkyView.PlaceGiven) {
    written = WriteDegrees("PlaceLatitude", SkyView.PlaceLatitude) && written;
    written = WriteDegrees("PlaceLongitude", SkyView.PlaceLongitude) && written;
  } else {
    // No place of the user's own: the keys go, and the zone's place counts.
    written = WritePrivateProfileString(SaverSection, "PlaceLatitude", nullptr, Texts.profileFile) && written;
    written = WritePrivateProfileString(SaverSection, "PlaceLongitude", nullptr, Texts.profileFile) && written;
  }
  return written;
}
