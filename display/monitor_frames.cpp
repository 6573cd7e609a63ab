#include "display/monitor_frames.h"

#include "display/frame_composer.h"
#include "display/my_place.h"
#include "render/moon_icon.h"
#include "render/sun_mark.h"
#include "render/outline_map.h"
#include "render/saver_globals.h"

namespace {

struct MonitorFrame {
  RECT area;
  MapPlacement placement;
  SHORT rememberedMinute;
  FrameFacts lastFrame;
  HGLOBAL terminatorMemory;
  MoonIconState moon;
  HBITMAP outlineImage;
  SunMarkState sunMark;     // its icon is the run's one, kept in SunMark
  PlaceShown placeShown;    // the place's day is every monitor's, kept in LastPlaceDay
};

// The narrowest monitor beside others that gets a map, in pixels.
const LONG kSmallestMonitor = 64;

MonitorFrame Frames[kMostMonitors];
int FrameCount = 0;     // 0: not laid out
int EnteredFrame = 0;   // whose frame the globals hold
// The window and the client size the layout was made for.
HWND LaidOutWindow = nullptr;
RECT LaidOutClient = {0, 0, 0, 0};

MonitorFrame FreshFrame(const RECT& area) {
  MonitorFrame f = {};
  f.area = area;
  f.rememberedMinute = -1;
  f.moon = kNoMoonIcon;
  return f;
}

void SaveEnteredFrame() {
  MonitorFrame& f = Frames[EnteredFrame];
  f.placement = Placement;
  f.rememberedMinute = RememberedMinute;
  f.lastFrame = LastFrame;
  f.terminatorMemory = TerminatorMemory;
  f.moon = MoonIcon;
  f.outlineImage = CachedOutlineImage;
  f.sunMark = SunMark;
  f.placeShown = LastPlaceDay;
}

void LoadFrame(int index) {
  const MonitorFrame& f = Frames[index];
  Placement = f.placement;
  RememberedMinute = f.rememberedMinute;
  LastFrame = f.lastFrame;
  TerminatorMemory = f.terminatorMemory;
  MoonIcon = f.moon;
  CachedOutlineImage = f.outlineImage;
  const HICON sunIcon = SunMark.icon;
  SunMark = f.sunMark;
  SunMark.icon = sunIcon;
  static_cast<PlaceShown&>(LastPlaceDay) = f.placeShown;
  EnteredFrame = index;
}

void ReleaseFrame(MonitorFrame& f) {
  if (f.outlineImage != nullptr) DeleteObject(f.outlineImage);
  if (f.moon.icon != nullptr) DestroyIcon(f.moon.icon);
  if (f.terminatorMemory != nullptr) {
    GlobalUnlock(f.terminatorMemory);
    GlobalFree(f.terminatorMemory);
  }
  f = FreshFrame(f.area);
}

// Whether a monitor beside others can hold a map with its line: a sliver
// (a monitor mostly off the window, or laid out that small by hand) stays
// black rather than show a map turned inside out. A lone monitor always
// has its map, as a screen of one monitor always did.
BOOL HoldsAMap(const RECT& area) {
  return area.right - area.left >= kSmallestMonitor && area.bottom - area.top >= TextLineHeight + kSmallestMonitor / 2;
}

// The first monitor's frame starts from what the globals hold, so that a
// saver on one monitor keeps its frame state exactly where it always was.
void LayOut(HWND window) {
  LaidOutWindow = window;
  GetClientRect(window, &LaidOutClient);
  RECT areas[kMostMonitors];
  int reported = LumGetMonitorRects(window, areas, kMostMonitors);
  if (reported > kMostMonitors) reported = kMostMonitors;
  int count = 0;
  for (int i = 0; i < reported; ++i) {
    if (reported == 1 || HoldsAMap(areas[i])) Frames[count++] = FreshFrame(areas[i]);
  }
  if (count == 0) Frames[count++] = FreshFrame(areas[0]);
  FrameCount = count;
  EnteredFrame = 0;
  SaveEnteredFrame();
}

}  // namespace

int MonitorFrameCount(HWND window) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(window, &client);
  const BOOL sameClient = client.right == LaidOutClient.right && client.bottom == LaidOutClient.bottom;
  if (FrameCount > 0 && (window != LaidOutWindow || !sameClient)) ReleaseOtherMonitorFrames();
  if (FrameCount == 0) LayOut(window);
  return FrameCount;
}

RECT MonitorFrameArea(int index) { return Frames[index].area; }

MapPlacement MonitorFramePlacement(int index) { return index == EnteredFrame ? Placement : Frames[index].placement; }

void EnterMonitorFrame(int index) {
  if (index != EnteredFrame) {
    SaveEnteredFrame();
    LoadFrame(index);
  }
  FrameArea = Frames[index].area;
}

void LeaveMonitorFrames() {
  if (FrameCount > 0) EnterMonitorFrame(0);
  FrameArea = RECT{0, 0, 0, 0};
}

void ReleaseOtherMonitorFrames() {
  for (int i = 0; i < FrameCount; ++i) {
    if (i != EnteredFrame) ReleaseFrame(Frames[i]);
  }
  FrameCount = 0;
  EnteredFrame = 0;
  LaidOutWindow = nullptr;
  FrameArea = RECT{0, 0, 0, 0};
}

void ForgetMonitorFrames() {
  ReleaseOtherMonitorFrames();
  ReleaseOutlineImage();
  ResetMoonIcon();
  ResetFrameComposer();
}
