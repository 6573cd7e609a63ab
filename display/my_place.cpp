#include "display/my_place.h"

#include <cmath>

#include "display/saver_window.h"
#include "render/place_mark.h"
#include "render/saver_globals.h"
#include "render/shading.h"
#include "render/sky_options.h"
#include "render/zone_place.h"
#include "resources/resource.h"

PlaceDayFacts LastPlaceDay = {};
LONG PlaceDaysComputed = 0;

namespace {

const LONG kSecondsPerHour = 3600;
const LONG kSecondsPerDay = 86400;
const double kJulianDateOf1970 = 2440587.5;
// Wider than any change of a zone's offset, so that a guess of midnight
// from the offset of another hour still brackets the real one.
const LONG kMidnightSearch = 6 * kSecondsPerHour;
// wsprintf writes at most this many bytes, the terminator included.
const int kFormatLimit = 1024;
// Between the line's pieces.
const char kPieceGap[] = "  ";

// The minute LastPlaceDay's day was computed in; it holds no day when it
// is not shown.
UtcSeconds PlaceDayMinute = 0;

LONG DateKey(const TimeFields& f) { return static_cast<LONG>(f.year) * 400 + f.yearday; }

JulianDate JulianDateOf(UtcSeconds t) { return JulianDateFromBrokenDownTime(ToUtcFields(t)); }

UtcSeconds SecondsOf(JulianDate jd) { return std::llround((jd - kJulianDateOf1970) * kSecondsPerDay); }

// The first second of the minute that holds `t`.
UtcSeconds MinuteOf(UtcSeconds t) { return t - ((t % 60) + 60) % 60; }

// The instant rounded to the nearest whole minute.
UtcSeconds NearestMinute(UtcSeconds t) { return MinuteOf(t + 30); }

// The local time of day of `t` to the nearest minute, in the [intl] format.
void FormatClock(LPSTR buffer, int size, UtcSeconds t) {
  const TimeFields local = ToLocalFields(NearestMinute(t));
  FormatHourMinuteText(buffer, size, local.hour, local.minute);
}

void AppendEvent(LPSTR line, int size, UINT format, UtcSeconds t) {
  char clock[kFormatLimit + 1];
  char piece[kFormatLimit + 1];
  FormatClock(clock, sizeof clock, t);
  wsprintf(piece, LoadResourceText(format), static_cast<LPCSTR>(clock));
  AppendToLine(line, size, piece);
  AppendToLine(line, size, kPieceGap);
}

void AppendText(LPSTR line, int size, UINT id) {
  AppendToLine(line, size, LoadResourceText(id));
  AppendToLine(line, size, kPieceGap);
}

// The day's length in whole minutes. On an ordinary day it is the time
// from the shown sunrise to the shown sunset, so that the three figures add
// up; otherwise the Sun's hours within the date.
LONG DaylightMinutes(const PlaceDay& f) {
  if (f.sun.kind == kSunRisesAndSets && f.sunrise < f.sunset) {
    return static_cast<LONG>((NearestMinute(f.sunset) - NearestMinute(f.sunrise)) / 60);
  }
  return (f.daylightSeconds + 30) / 60;
}

void AppendLength(LPSTR line, int size, const PlaceDay& f) {
  const LONG minutes = DaylightMinutes(f);
  char piece[kFormatLimit + 1];
  wsprintf(piece, LoadResourceText(IDS_DAY_LENGTH), static_cast<int>(minutes / 60), Intl.sTime,
           static_cast<int>(minutes % 60));
  AppendToLine(line, size, piece);
}

void ComputePlaceDay(PlaceDay& f, UtcSeconds now) {
  ++PlaceDaysComputed;
  const TimeFields local = ToLocalFields(now);
  f.year = static_cast<SHORT>(local.year + 1900);
  f.month = static_cast<SHORT>(local.month + 1);
  f.day = local.day;
  f.dayStart = LocalDayStart(now);
  // A date lasts 23 to 25 hours: 30 hours on is inside the next one.
  f.dayEnd = LocalDayStart(f.dayStart + 30 * kSecondsPerHour);
  f.sun = ComputeSunDay(JulianDateOf(f.dayStart), JulianDateOf(f.dayEnd), f.latitude, f.longitude);
  if (f.sun.rises) f.sunrise = SecondsOf(f.sun.sunrise);
  if (f.sun.sets) f.sunset = SecondsOf(f.sun.sunset);
  f.daylightSeconds = static_cast<LONG>(std::lround(f.sun.daylight * kSecondsPerDay));
}

// The line's own box right under the map, centred on it. A line wider
// than the map is moved in just enough to stay whole on its monitor; where
// only its text fits, the blanks round it are cut evenly at both edges, and
// where not even that fits, it starts at the left edge, as the text line
// does.
RECT DayLineBand(HDC dc, LPCSTR line, const MapPlacement& placement) {
  const RECT map = ShadedMapExtent(placement);
  const LONG width = LineWidth(dc, line, lstrlen(line));
  LONG left = (placement.left + placement.right - width) / 2;
  const RECT area = CurrentFrameArea();
  if (area.right > area.left && (left < area.left || left + width > area.right)) {
    if (left + width > area.right) left = area.right - width;
    if (left < area.left) left = area.left;
    if (width > area.right - area.left)
      left = LineFitsWindow(dc, line) ? (area.left + area.right - width) / 2 : area.left;
  }
  return RECT{left, map.bottom, left + width, map.bottom + TextLineHeight};
}

// The mark, and the line in the band under the map; the line loses the
// day's length when the window is too narrow for all of it.
void PaintPlace(HDC dc, const MapPlacement& placement, PlaceDayFacts& f) {
  DrawPlaceMark(dc, f.markX, f.markY);
  ComposeDayLine(f.line, sizeof f.line, f, TRUE);
  if (!LineFitsWindow(dc, f.line)) ComposeDayLine(f.line, sizeof f.line, f, FALSE);
  f.lineDrawn = !TextLineMustFit || LineFitsWindow(dc, f.line);
  if (!f.lineDrawn) return;
  f.lineBox = DayLineBand(dc, f.line, placement);
  DrawLineInBand(dc, f.line, f.lineBox, DT_TOP);
}

}  // namespace

BOOL FindMyPlace(double* latitude, double* longitude, BOOL* fromZone) {
  if (!SkyView.MyPlace) return FALSE;
  if (SkyView.PlaceGiven) {
    *latitude = SkyView.PlaceLatitude;
    *longitude = SkyView.PlaceLongitude;
    *fromZone = FALSE;
    return TRUE;
  }
  EnsureTimeZone();
  if (!ZoneInForcePlace.known) return FALSE;
  *latitude = ZoneInForcePlace.latitude;
  *longitude = ZoneInForcePlace.longitude;
  *fromZone = TRUE;
  return TRUE;
}

SHORT DayLineRoom() {
  double latitude = 0;
  double longitude = 0;
  BOOL fromZone = FALSE;
  return FindMyPlace(&latitude, &longitude, &fromZone) ? TextLineHeight : 0;
}

UtcSeconds LocalDayStart(UtcSeconds t) {
  const TimeFields local = ToLocalFields(t);
  const LONG key = DateKey(local);
  const UtcSeconds guess = t - (static_cast<LONG>(local.hour) * kSecondsPerHour + local.minute * 60 + local.second);
  // The date is the day before at `low` and the day itself at `high`.
  UtcSeconds low = guess - kMidnightSearch;
  UtcSeconds high = t;
  while (high - low > 1) {
    const UtcSeconds middle = low + (high - low) / 2;
    if (DateKey(ToLocalFields(middle)) >= key) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

void ComposeDayLine(LPSTR line, int lineSize, const PlaceDay& f, BOOL withLength) {
  if (lineSize <= 0) return;
  line[0] = '\0';
  AppendToLine(line, lineSize, "   ");
  switch (f.sun.kind) {
    case kSunUpAllDay:
      AppendText(line, lineSize, IDS_NO_SUNSET);
      break;
    case kSunDownAllDay:
      AppendText(line, lineSize, IDS_NO_SUNRISE);
      break;
    default:
      if (f.sun.rises) {
        AppendEvent(line, lineSize, IDS_SUNRISE_AT, f.sunrise);
      } else {
        AppendText(line, lineSize, IDS_NO_SUNRISE);
      }
      if (f.sun.sets) {
        AppendEvent(line, lineSize, IDS_SUNSET_AT, f.sunset);
      } else {
        AppendText(line, lineSize, IDS_NO_SUNSET);
      }
      break;
  }
  if (withLength) {
    AppendLength(line, lineSize, f);
  } else {
    // The gap after the last piece goes: the line ends in three blanks.
    const int used = lstrlen(line);
    if (used >= 2) line[used - 2] = '\0';
  }
  AppendToLine(line, lineSize, "   ");
}

namespace {

// The place's day at `now` in LastPlaceDay, computed unless it is the one
// of this minute and place already.
void UpdatePlaceDay(double latitude, double longitude, BOOL fromZone, UtcSeconds now) {
  PlaceDay& day = LastPlaceDay;
  const BOOL known = day.shown && PlaceDayMinute == MinuteOf(now) && day.latitude == latitude &&
                     day.longitude == longitude && day.fromZone == fromZone;
  if (known) return;
  day = PlaceDay{};
  day.shown = TRUE;
  day.fromZone = fromZone;
  day.latitude = latitude;
  day.longitude = longitude;
  ComputePlaceDay(day, now);
  PlaceDayMinute = MinuteOf(now);
}

}  // namespace

void DrawMyPlace(HDC dc, const MapPlacement& placement, UtcSeconds now) {
  PlaceDayFacts& f = LastPlaceDay;
  static_cast<PlaceShown&>(f) = PlaceShown{};
  double latitude = 0;
  double longitude = 0;
  BOOL fromZone = FALSE;
  if (!FindMyPlace(&latitude, &longitude, &fromZone)) {
    ForgetPlaceDay();
    return;
  }
  UpdatePlaceDay(latitude, longitude, fromZone, now);
  PlaceMarkPixel(placement, f.latitude, f.longitude, &f.markX, &f.markY);
  PaintPlace(dc, placement, f);
}

void RepaintMyPlace(HDC dc, const MapPlacement& placement) {
  if (LastPlaceDay.shown) PaintPlace(dc, placement, LastPlaceDay);
}

void ForgetPlaceDay() { static_cast<PlaceDay&>(LastPlaceDay) = PlaceDay{}; }
