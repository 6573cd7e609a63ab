#include "display/monitor_frames.h"

#include "display/frame_composer.h"
#include "render/moon_icon.h"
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
};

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
  f.moon = MoonIconState{kMoonNeverDate, kMoonNeverDate, 0.0, nullptr, 0, 0, FALSE, 0, 0, 0, 0};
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
}

void LoadFrame(int index) {
  const MonitorFrame& f = Frames[index];
  Placement = f.placement;
  RememberedMinute = f.rememberedMinute;
  LastFrame = f.lastFrame;
  TerminatorMemory = f.terminatorMemory;
  MoonIcon = f.moon;
  CachedOutlineImage = f.outlineImage;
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

// The first monitor's frame starts from what the globals hold, so that a
// saver on one monitor keeps its frame state exactly where it always was.
void LayOut(HWND window) {
  LaidOutWindow = window;
  GetClientRect(window, &LaidOutClient);
  RECT areas[kMostMonitors];
  int count = LumGetMonitorRects(window, areas, kMostMonitors);
  if (count > kMostMonitors) count = kMostMonitors;
  for (int i = 0; i < count; ++i) Frames[i] = FreshFrame(areas[i]);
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
