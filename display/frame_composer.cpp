#include "display/frame_composer.h"

#include "astro/sun_position.h"
#include "display/my_place.h"
#include "display/saver_window.h"
#include "display/monitor_frames.h"
#include "display/settings.h"
#include "display/text_line.h"
#include "render/earth_image.h"
#include "render/moon_icon.h"
#include "render/outline_map.h"
#include "render/shading.h"
#include "render/sun_mark.h"
#include "render/twilight.h"

MapPlacement Placement = {0, 0, 0, 0};
SHORT RememberedMinute = -1;
FrameFacts LastFrame = {};

HGLOBAL TerminatorMemory = nullptr;

namespace {

// Within the monitor's part of the window (the whole client area on a
// screen of one monitor).
void ChoosePlacement() {
  const RECT area = CurrentFrameArea();
  const SHORT r1 = static_cast<SHORT>(lum_rand());
  const SHORT r2 = static_cast<SHORT>(lum_rand());
  const MapPlacement p = PlaceMap(static_cast<SHORT>(area.right - area.left), static_cast<SHORT>(area.bottom - area.top),
                                  TextLineHeight, r1, r2, DayLineRoom());
  Placement = MapPlacement{static_cast<SHORT>(p.left + area.left), static_cast<SHORT>(p.top + area.top),
                           static_cast<SHORT>(p.right + area.left), static_cast<SHORT>(p.bottom + area.top)};
}

// Clears the screen and copies the outline image held by `memory` to the
// placement.
void CopyOutlineImage(HDC dc, HDC memory) {
  ClearFrameArea(dc);
  BitBlt(dc, Placement.left, Placement.top, Placement.right - Placement.left, Placement.bottom - Placement.top, memory,
         0, 0, SRCCOPY);
}

// A base map that cannot be drawn still takes the old map and its line off
// the screen, so the rest of the frame does not land on them.
void ShowOutlineImage(HDC dc, HBITMAP image) {
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) {
    ClearFrameArea(dc);
    return;
  }
  HGDIOBJ previous = SelectObject(memory, image);
  CopyOutlineImage(dc, memory);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

void DrawBaseMap(HWND window, HDC dc) {
  MoonIcon.placementDate = kMoonNeverDate;
  MoonIcon.onScreen = FALSE;
  if (CachedOutlineImage != nullptr) {
    ShowOutlineImage(dc, CachedOutlineImage);
    return;
  }
  // The colour picture is drawn whole by the shading; when it cannot be had
  // the outline map stands in for it.
  if (DisplayClass == 256 && LoadEarthImage()) return;

  const SHORT width = static_cast<SHORT>(Placement.right - Placement.left);
  const SHORT height = static_cast<SHORT>(Placement.bottom - Placement.top);
  OutlineImage built = BuildOutlineImage(dc, window, width, height);
  if (built.memory == nullptr) {
    ClearFrameArea(dc);
    return;
  }
  CachedOutlineImage = built.bitmap;
  CopyOutlineImage(dc, built.memory);
  SelectObject(built.memory, built.previous);
  DeleteDC(built.memory);
}

void ReleaseTerminatorTable() {
  if (TerminatorMemory != nullptr) {
    GlobalUnlock(TerminatorMemory);
    GlobalFree(TerminatorMemory);
    TerminatorMemory = nullptr;
  }
  LastFrame.terminator = nullptr;
}

// A table of `rows` entries for this frame; the previous frame's is let go.
TerminatorTable NewTerminatorTable(SHORT rows) {
  ReleaseTerminatorTable();
  TerminatorMemory = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(rows) * sizeof(SHORT));
  if (TerminatorMemory == nullptr) return nullptr;
  TerminatorTable table = static_cast<TerminatorTable>(GlobalLock(TerminatorMemory));
  if (table == nullptr) {
    GlobalFree(TerminatorMemory);
    TerminatorMemory = nullptr;
    return nullptr;
  }
  for (SHORT row = 0; row < rows; ++row) table[row] = -1;
  return table;
}

}  // namespace

JulianDate UpdateDayNight(HWND /*window*/, const MapPlacement& placement, HDC dc, UtcSeconds now) {
  const SHORT w1 = static_cast<SHORT>(placement.right - placement.left + 1);
  const SHORT h1 = static_cast<SHORT>(placement.bottom - placement.top + 1);
  const BOOL colour = DisplayClass == 256 && EarthImage.resource != nullptr;
  const SHORT cols = colour ? EarthImage.width : w1;
  const SHORT rows = colour ? EarthImage.height : h1;
  TerminatorTable table = NewTerminatorTable(rows);

  const TimeFields local = ToLocalFields(now);
  const JulianDate date = JulianDateFromBrokenDownTime(ToUtcFields(now));
  double rightAscension = 0, declination = 0;
  ComputeSunPosition(date, rightAscension, declination);
  const double sidereal = GreenwichSiderealTime(date);
  const SHORT noon = NoonColumn(rightAscension, sidereal, cols);
  ShadingSun = SubSolarPoint{declination, DegreesFromMapEdge(rightAscension, sidereal)};

  LastFrame = FrameFacts{now, date, rightAscension, declination, sidereal, cols, rows, noon, table};
  // Without a table there is no daylight this minute: the map shows night
  // all over (the colour picture still has to be drawn) and the next full
  // frame tries again.
  if (table != nullptr) ComputeTerminator(table, cols, rows, declination);
  RenderShading(dc, placement, table, noon, w1, h1);
  DrawTextLine(dc, local, placement);
  return date;
}

namespace {

// One monitor's frame at the tick's instant.
void ComposeMonitorFrame(HWND window, HDC dc, UtcSeconds now) {
  const TimeFields local = ToLocalFields(now);
  if (local.minute == RememberedMinute) {
    DrawTextLine(dc, local, Placement);
    return;
  }
  RememberedMinute = local.minute;
  ChoosePlacement();
  DrawBaseMap(window, dc);
  const JulianDate date = UpdateDayNight(window, Placement, dc, now);
  SunMark.onScreen = FALSE;
  UpdateSunMark(dc, Placement, LastFrame.sunRightAscension, LastFrame.sunDeclination, LastFrame.siderealTime);
  MoonIcon.onScreen = FALSE;
  if (Settings.ShowMoon) UpdateMoon(dc, Placement, date);
  DrawMyPlace(dc, Placement, now);
  ShowCursor(TRUE);
  ShowCursor(FALSE);
}

void RepaintMonitorFrame(HDC dc) {
  if (!FrameComposed()) return;
  if (CachedOutlineImage != nullptr) {
    ShowOutlineImage(dc, CachedOutlineImage);
  } else {
    ClearFrameArea(dc);
  }
  const SHORT w1 = static_cast<SHORT>(Placement.right - Placement.left + 1);
  const SHORT h1 = static_cast<SHORT>(Placement.bottom - Placement.top + 1);
  RenderShading(dc, Placement, LastFrame.terminator, LastFrame.noonColumn, w1, h1);
  DrawTextLine(dc, ToLocalFields(CurrentUtcSeconds()), Placement);
  if (SunMark.onScreen) PaintSunMark(dc);
  if (MoonIcon.onScreen) PaintMoonIcon(dc);
  RepaintMyPlace(dc, Placement);
}

}  // namespace

void ComposeFrame(HWND window, HDC dc) {
  const UtcSeconds now = CurrentUtcSeconds();
  const int monitors = MonitorFrameCount(window);
  for (int i = 0; i < monitors; ++i) {
    EnterMonitorFrame(i);
    ComposeMonitorFrame(window, dc, now);
  }
  LeaveMonitorFrames();
}

BOOL FrameComposed() { return RememberedMinute != -1; }

void RepaintFrame(HWND window, HDC dc) {
  const int monitors = MonitorFrameCount(window);
  for (int i = 0; i < monitors; ++i) {
    EnterMonitorFrame(i);
    RepaintMonitorFrame(dc);
  }
  LeaveMonitorFrames();
}

void ResetFrameComposer() {
  ReleaseOtherMonitorFrames();
  RememberedMinute = -1;
  Placement = MapPlacement{0, 0, 0, 0};
  ReleaseTerminatorTable();
  LastFrame = FrameFacts{};
  ForgetPlaceDay();
}
