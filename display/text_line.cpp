// The text line. Every piece is formatted into a scratch buffer as large as
// the platform's formatted output can be, then appended to the line within
// its size, so translated texts longer than ours are cut, never overrun.
#include "display/text_line.h"

#include "display/saver_window.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

IntlSettings Intl = {0, 0, "/", ":", "AM", "PM"};
char DrawnTextLine[kTextLineSize] = "";
BOOL TextLineMustFit = FALSE;

namespace {

// LoadResourceText hands out the ten slots in turn, so a text stays valid until the tenth later
// call overwrites it. FormatDateText relies on this, as it holds two texts at once.
const int kSlotCount = 10;
const int kSlotSize = 80;
const int kLongestText = 78;
char TextSlots[kSlotCount][kSlotSize];
int NextSlot = 0;

// wsprintf writes at most this many bytes, the terminator included.
const int kFormatLimit = 1024;

// Copies at most size - 1 characters and then ends the text; a size of zero or less writes
// nothing.
void CopyCut(LPSTR to, int size, LPCSTR from) {
  if (size <= 0) return;
  int n = 0;
  while (n < size - 1 && from[n] != '\0') {
    to[n] = from[n];
    ++n;
  }
  to[n] = '\0';
}

// An hour of the 24 on the 12-hour clock, with its marker.
struct TwelveHour {
  int hour;
  LPCSTR marker;
};

TwelveHour OnTwelveHourClock(SHORT hour) {
  int hour12 = hour % 12;
  if (hour12 == 0) hour12 = 12;
  return TwelveHour{hour12, (hour / 12 == 0) ? Intl.s1159 : Intl.s2359};
}

}  // namespace

void AppendToLine(LPSTR line, int lineSize, LPCSTR piece) {
  const int used = lstrlen(line);
  if (used < lineSize) CopyCut(line + used, lineSize - used, piece);
}

LONG LineWidth(HDC dc, LPCSTR text, int length) {
  RECT measured = {0, 0, 0, 0};
  DrawText(dc, text, length, &measured, DT_SINGLELINE | DT_CALCRECT | DT_NOCLIP);
  return measured.right - measured.left;
}

void ReadIntlSettings() {
  static const char kSection[] = "intl";
  Intl.iDate = static_cast<SHORT>(GetProfileInt(kSection, "iDate", 0));
  Intl.iTime = static_cast<SHORT>(GetProfileInt(kSection, "iTime", 0));
  GetProfileString(kSection, "sDate", "/", Intl.sDate, sizeof Intl.sDate);
  GetProfileString(kSection, "sTime", ":", Intl.sTime, sizeof Intl.sTime);
  GetProfileString(kSection, "s1159", "AM", Intl.s1159, sizeof Intl.s1159);
  GetProfileString(kSection, "s2359", "PM", Intl.s2359, sizeof Intl.s2359);
}

LPSTR LoadResourceText(UINT id) {
  LPSTR slot = TextSlots[NextSlot];
  NextSlot = (NextSlot + 1) % kSlotCount;
  // If the string cannot be loaded, the caller gets an empty text instead of what the slot held
  // before.
  slot[0] = '\0';
  LoadString(SaverInstance, id, slot, kLongestText + 1);
  return slot;
}

void FormatTimeText(LPSTR buffer, int bufferSize, SHORT hour, SHORT minute, SHORT second) {
  char scratch[kFormatLimit + 1];
  if (Intl.iTime == 1) {
    wsprintf(scratch, LoadResourceText(IDS_TIME_24_HOUR), static_cast<int>(hour), Intl.sTime, static_cast<int>(minute),
             Intl.sTime, static_cast<int>(second));
  } else {
    const TwelveHour twelve = OnTwelveHourClock(hour);
    wsprintf(scratch, LoadResourceText(IDS_TIME_12_HOUR), twelve.hour, Intl.sTime, static_cast<int>(minute),
             Intl.sTime, static_cast<int>(second), twelve.marker);
  }
  CopyCut(buffer, bufferSize, scratch);
}

void FormatHourMinuteText(LPSTR buffer, int bufferSize, SHORT hour, SHORT minute) {
  char scratch[kFormatLimit + 1];
  if (Intl.iTime == 1) {
    wsprintf(scratch, LoadResourceText(IDS_PLACE_TIME_24_HOUR), static_cast<int>(hour), Intl.sTime,
             static_cast<int>(minute));
  } else {
    const TwelveHour twelve = OnTwelveHourClock(hour);
    wsprintf(scratch, LoadResourceText(IDS_PLACE_TIME_12_HOUR), twelve.hour, Intl.sTime, static_cast<int>(minute),
             twelve.marker);
  }
  CopyCut(buffer, bufferSize, scratch);
}

void FormatDateText(LPSTR buffer, int bufferSize, LONG twoDigitYear, SHORT month, SHORT day, SHORT weekday) {
  LPCSTR dayName = LoadResourceText(IDS_SUNDAY + static_cast<UINT>(weekday));
  LPCSTR format = LoadResourceText(IDS_DATE);
  LONG first = month;
  int second = day;
  LONG third = twoDigitYear;
  if (Intl.iDate == 1) {
    first = day;
    second = month;
    third = twoDigitYear;
  } else if (Intl.iDate == 2) {
    first = twoDigitYear;
    second = month;
    third = day;
  }
  char scratch[kFormatLimit + 1];
  wsprintf(scratch, format, dayName, first, Intl.sDate, second, Intl.sDate, third);
  CopyCut(buffer, bufferSize, scratch);
}

void ComposeTextLine(LPSTR line, int lineSize, const TimeFields& local) {
  char piece[kTextLineSize];
  CopyCut(line, lineSize, "   ");
  FormatTimeText(piece, sizeof piece, local.hour, local.minute, local.second);
  AppendToLine(line, lineSize, piece);
  AppendToLine(line, lineSize, " ");
  AppendToLine(line, lineSize, ZoneNameOf(local));
  AppendToLine(line, lineSize, " ");
  FormatDateText(piece, sizeof piece, local.year % 100, static_cast<SHORT>(local.month + 1), local.day, local.weekday);
  AppendToLine(line, lineSize, piece);
  AppendToLine(line, lineSize, "   ");
}

namespace {

// A line wider than its band would reach past the monitor's edge where the
// map stands near it, so it is centred on the map's monitor instead, and
// starts at the monitor's left edge when even the monitor is narrower: the
// hour always shows.
RECT WidenedBand(HDC dc, LPCSTR line, RECT band) {
  const LONG width = LineWidth(dc, line, lstrlen(line));
  const RECT area = CurrentFrameArea();
  if (width <= band.right - band.left || area.right <= area.left) return band;
  band.left = area.left + (area.right - area.left - width) / 2;
  // A line that must fit may lose its blanks at the monitor's edges.
  if (band.left < area.left && !TextLineMustFit) band.left = area.left;
  band.right = band.left + width;
  return band;
}

}  // namespace

// Whether the line's text, without the blanks around it, is as narrow as
// the map's monitor.
BOOL LineFitsWindow(HDC dc, LPCSTR line) {
  int first = 0;
  int end = lstrlen(line);
  while (line[first] == ' ') ++first;
  while (end > first && line[end - 1] == ' ') --end;
  const RECT area = CurrentFrameArea();
  return area.right > area.left && LineWidth(dc, line + first, end - first) <= area.right - area.left;
}

void DrawLineInBand(HDC dc, LPCSTR line, const RECT& band, UINT edge) {
  RECT drawn = WidenedBand(dc, line, band);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(0, 255, 0));
  DrawText(dc, line, lstrlen(line), &drawn, DT_SINGLELINE | edge | DT_CENTER | DT_NOCLIP);
}

void DrawTextLine(HDC dc, const TimeFields& local, const MapPlacement& placement) {
  LPSTR line = DrawnTextLine;
  ComposeTextLine(line, kTextLineSize, local);
  if (TextLineMustFit && !LineFitsWindow(dc, line)) return;
  // The band right above the map, as wide as the map.
  const RECT band = {placement.left, placement.top - TextLineHeight, placement.right, placement.top};
  DrawLineInBand(dc, line, band, DT_BOTTOM);
}
