// The line of local time, zone, weekday and date drawn above the map, in
// the user's national formats.
#ifndef LUMATERRA_DISPLAY_TEXT_LINE_H
#define LUMATERRA_DISPLAY_TEXT_LINE_H

#include "display/clock.h"
#include "render/map_placement.h"
#include "win16.h"

// The national formats from the "intl" section of WIN.INI, read once per
// saver window.
struct IntlSettings {
  SHORT iDate;     // 1 day-month-year, 2 year-month-day, else month-day-year
  SHORT iTime;     // 1 the 24-hour clock, else the 12-hour clock
  char sDate[2];   // date separator, one character
  char sTime[2];   // time separator, one character
  char s1159[5];   // marker after a morning 12-hour time, up to four characters
  char s2359[5];   // marker after an afternoon 12-hour time
};

extern IntlSettings Intl;

// The line is composed in a buffer of this many bytes, the terminator
// included; a longer line is cut.
const int kTextLineSize = 80;

void ReadIntlSettings();

// Loads string `id` of the program's string table into the next of ten
// 80-byte slots, used in turn, and returns that slot; up to ten loaded texts
// stay valid at once. A text longer than 78 characters is cut to 78.
LPSTR LoadResourceText(UINT id);

// The time text of hour (0-23), minute and second, in bufferSize bytes.
void FormatTimeText(LPSTR buffer, int bufferSize, SHORT hour, SHORT minute, SHORT second);

// The time text of hour (0-23) and minute alone, as the day line under the
// map gives its times, in bufferSize bytes.
void FormatHourMinuteText(LPSTR buffer, int bufferSize, SHORT hour, SHORT minute);

// Appends `piece` to the line held in lineSize bytes, cut where it would
// not fit.
void AppendToLine(LPSTR line, int lineSize, LPCSTR piece);

// The width in pixels of `length` characters of `text` as a line is drawn.
LONG LineWidth(HDC dc, LPCSTR text, int length);

// The date text: day name, then the fields in the order iDate gives.
// month is 1 to 12, weekday 0 (Sunday) to 6, twoDigitYear years since 1900
// modulo 100.
void FormatDateText(LPSTR buffer, int bufferSize, LONG twoDigitYear, SHORT month, SHORT day, SHORT weekday);

// Composes the line for the local fields and draws it in the band of
// TextLineHeight pixels right above `placement`: green on opaque black,
// centred on the map, not clipped; a line wider than the map is centred on
// the saver window's client area instead, its left end kept on it.
void DrawTextLine(HDC dc, const TimeFields& local, const MapPlacement& placement);

// The line as DrawTextLine last drew it.
extern char DrawnTextLine[kTextLineSize];

// Set where a cut line would be worse than none (the control panel's small
// preview): a line whose text is wider than the saver window's client area
// is then left out, not drawn cut at the window's edge. FALSE by default.
extern BOOL TextLineMustFit;

// Draws `line` as the text line is drawn (green on opaque black, centred,
// not clipped) at the top or bottom `edge` (DT_TOP, DT_BOTTOM) of `band`; a
// line wider than the band is centred on the saver window's client area,
// its left end kept on it unless TextLineMustFit.
void DrawLineInBand(HDC dc, LPCSTR line, const RECT& band, UINT edge);

// Whether the line's text, without the blanks around it, is as narrow as
// the saver window's client area.
BOOL LineFitsWindow(HDC dc, LPCSTR line);

// The composed line itself, as DrawTextLine draws it.
void ComposeTextLine(LPSTR line, int lineSize, const TimeFields& local);

#endif
