#include "display/frame_composer.h"

#include "astro/sun_position.h"
#include "display/saver_window.h"
#include "display/settings.h"
#include "display/text_line.h"
#include "render/earth_image.h"
#include "render/moon_icon.h"
#include "render/outline_map.h"
#include "render/shading.h"
#include "render/twilight.h"

MapPlacement Placement = {0, 0, 0, 0};
SHORT RememberedMinute = -1;
FrameFacts LastFrame = {};

namespace {

HGLOBAL TerminatorMemory = nullptr;

void ChoosePlacement(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const SHORT r1 = static_cast<SHORT>(lum_rand());
  const SHORT r2 = static_cast<SHORT>(lum_rand());
  Placement = PlaceMap(static_cast<SHORT>(client.right), static_cast<SHORT>(client.bottom), TextLineHeight, r1, r2);
}

void ClearClientArea(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Clears the screen and copies the outline image held by `memory` to the
// placement.
void CopyOutlineImage(HWND window, HDC dc, HDC memory) {
  ClearClientArea(window, dc);
  BitBlt(dc, Placement.left, Placement.top, Placement.right - Placement.left, Placement.bottom - Placement.top, memory,
         0, 0, SRCCOPY);
}

// A base map that cannot be drawn still takes the old map and its line off
// the screen, so the rest of the frame does not land on them.
void ShowOutlineImage(HWND window, HDC dc, HBITMAP image) {
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) {
    ClearClientArea(window, dc);
    return;
  }
  HGDIOBJ previous = SelectObject(memory, image);
  CopyOutlineImage(window, dc, memory);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

void DrawBaseMap(HWND window, HDC dc) {
  MoonIcon.placementDate = kMoonNeverDate;
  MoonIcon.onScreen = FALSE;
  if (CachedOutlineImage != nullptr) {
    ShowOutlineImage(window, dc, CachedOutlineImage);
    return;
  }
  // The colour picture is drawn whole by the shading; when it cannot be had
  // the outline map stands in for it.
  if (DisplayClass == 256 && LoadEarthImage()) return;

  const SHORT width = static_cast<SHORT>(Placement.right - Placement.left);
  const SHORT height = static_cast<SHORT>(Placement.bottom - Placement.top);
  OutlineImage built = BuildOutlineImage(dc, window, width, height);
  if (built.memory == nullptr) {
    ClearClientArea(window, dc);
    return;
  }
  CachedOutlineImage = built.bitmap;
  CopyOutlineImage(window, dc, built.memory);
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

void ComposeFrame(HWND window, HDC dc) {
  const UtcSeconds now = CurrentUtcSeconds();
  const TimeFields local = ToLocalFields(now);
  if (local.minute == RememberedMinute) {
    DrawTextLine(dc, local, Placement);
    return;
  }
  RememberedMinute = local.minute;
  ChoosePlacement(window);
  DrawBaseMap(window, dc);
  const JulianDate date = UpdateDayNight(window, Placement, dc, now);
  MoonIcon.onScreen = FALSE;
  if (Settings.ShowMoon) UpdateMoon(dc, Placement, date);
  ShowCursor(TRUE);
  ShowCursor(FALSE);
}

BOOL FrameComposed() { return RememberedMinute != -1; }

void RepaintFrame(HWND window, HDC dc) {
  if (!FrameComposed()) return;
  if (CachedOutlineImage != nullptr) {
    ShowOutlineImage(window, dc, CachedOutlineImage);
  } else {
    ClearClientArea(window, dc);
  }
  const SHORT w1 = static_cast<SHORT>(Placement.right - Placement.left + 1);
  const SHORT h1 = static_cast<SHORT>(Placement.bottom - Placement.top + 1);
  RenderShading(dc, Placement, LastFrame.terminator, LastFrame.noonColumn, w1, h1);
  DrawTextLine(dc, ToLocalFields(CurrentUtcSeconds()), Placement);
  if (MoonIcon.onScreen) PaintMoonIcon(dc);
}

void ResetFrameComposer() {
  RememberedMinute = -1;
  Placement = MapPlacement{0, 0, 0, 0};
  ReleaseTerminatorTable();
  LastFrame = FrameFacts{};
}
