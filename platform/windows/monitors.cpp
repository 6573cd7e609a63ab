// LumGetMonitorRects on Windows: the monitors EnumDisplayMonitors lists.
#include <algorithm>
#include <vector>

#include "win16.h"

// Below, the names are Win32's own calls again.
#undef GetClientRect

namespace {

// Runs once per monitor during EnumDisplayMonitors; `found` carries the address of the caller's
// vector, and returning TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT area, LPARAM found) {
  auto& all = *reinterpret_cast<std::vector<RECT>*>(found);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  const bool primary = GetMonitorInfoA(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  const bool seen = std::any_of(all.begin(), all.end(), [&](const RECT& r) { return EqualRect(&r, area) != FALSE; });
  // An area already listed, as with mirrored monitors, is skipped; the primary goes in front, so
  // it comes first whatever the enumeration order.
  if (!seen) all.insert(primary ? all.begin() : all.end(), *area);
  return TRUE;
}

std::vector<RECT> ScreenMonitors() {
  std::vector<RECT> all;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&all));
  if (all.empty()) all.push_back(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  return all;
}

// The monitor in the client area's pixels: as the program draws them, each
// a square of `scale` of the screen's.
bool InClient(const RECT& monitor, POINT origin, int scale, const RECT& client, RECT& out) {
  // Screen coordinates become client ones before the division: with origin 0 and scale 2, a
  // monitor spanning 1920 to 3840 becomes 960 to 1920.
  const RECT r = {(monitor.left - origin.x) / scale, (monitor.top - origin.y) / scale,
                  (monitor.right - origin.x) / scale, (monitor.bottom - origin.y) / scale};
  return IntersectRect(&out, &r, &client) != FALSE;
}

}  // namespace

int LumGetMonitorRects(HWND window, LPRECT rects, int capacity) {
  std::vector<RECT> found = ScreenMonitors();
  if (window != nullptr) {
    RECT real = {}, program = {};
    GetClientRect(window, &real);
    LumGetClientRect(window, &program);
    // Real width over picture width gives back the scale, 3840 / 1920 = 2; a window without a
    // picture has equal widths, hence 1.
    const int scale = program.right > 0 ? std::max<int>(1, real.right / program.right) : 1;
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    std::vector<RECT> inside;
    for (const RECT& m : found) {
      RECT r;
      if (InClient(m, origin, scale, program, r)) inside.push_back(r);
    }
    if (inside.empty()) inside.push_back(program);
    found = inside;
  }
  const int count = static_cast<int>(found.size());
  // Copies at most `capacity` entries but returns the full count, so null `rects` just asks how
  // many there are.
  for (int i = 0; i < count && i < capacity && rects != nullptr; ++i) rects[i] = found[static_cast<std::size_t>(i)];
  return count;
}
