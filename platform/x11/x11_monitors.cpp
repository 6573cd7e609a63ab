#include "platform/x11/x11_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace lum::platform::x11 {

namespace {

struct FreeMonitors {
  void operator()(XRRMonitorInfo* m) const { XRRFreeMonitors(m); }
};
struct FreeResources {
  void operator()(XRRScreenResources* r) const { XRRFreeScreenResources(r); }
};
struct FreeCrtc {
  void operator()(XRRCrtcInfo* c) const { XRRFreeCrtcInfo(c); }
};

bool randr_version(Display* display, int& major, int& minor) {
  int event_base = 0, error_base = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base)) return false;
  return XRRQueryVersion(display, &major, &minor) != 0;
}

void add_once(std::vector<MonitorArea>& areas, const MonitorArea& a, bool primary) {
  if (a.width <= 0 || a.height <= 0) return;
  if (std::find(areas.begin(), areas.end(), a) != areas.end()) return;
  if (primary) {
    areas.insert(areas.begin(), a);
  } else {
    areas.push_back(a);
  }
}

std::vector<MonitorArea> randr_monitors(Display* display) {
  std::vector<MonitorArea> areas;
  int count = 0;
  std::unique_ptr<XRRMonitorInfo, FreeMonitors> monitors(
      XRRGetMonitors(display, DefaultRootWindow(display), True, &count));
  for (int i = 0; monitors && i < count; ++i) {
    const XRRMonitorInfo& m = monitors.get()[i];
    add_once(areas, MonitorArea{m.x, m.y, m.width, m.height}, m.primary != 0);
  }
  return areas;
}

std::vector<MonitorArea> shown_crtcs(Display* display) {
  std::vector<MonitorArea> areas;
  const Window root = DefaultRootWindow(display);
  std::unique_ptr<XRRScreenResources, FreeResources> resources(XRRGetScreenResourcesCurrent(display, root));
  if (!resources) return areas;
  const RROutput primary = XRRGetOutputPrimary(display, root);
  for (int i = 0; i < resources->ncrtc; ++i) {
    std::unique_ptr<XRRCrtcInfo, FreeCrtc> crtc(XRRGetCrtcInfo(display, resources.get(), resources->crtcs[i]));
    if (!crtc || crtc->mode == None) continue;
    const bool has_primary = std::find(crtc->outputs, crtc->outputs + crtc->noutput, primary) != crtc->outputs + crtc->noutput;
    add_once(areas, MonitorArea{crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height)},
             primary != None && has_primary);
  }
  return areas;
}

}  // namespace

std::vector<MonitorArea> read_monitors(Display* display) {
  int major = 0, minor = 0;
  if (display == nullptr || !randr_version(display, major, minor)) return {};
  if (major > 1 || (major == 1 && minor >= 5)) return randr_monitors(display);
  if (major == 1 && minor >= 2) return shown_crtcs(display);
  return {};
}

MonitorArea screen_area(Display* display) {
  const int screen = DefaultScreen(display);
  return MonitorArea{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

MonitorWatch::MonitorWatch(Display* display) {
  int event_base = 0, error_base = 0;
  if (display == nullptr || !XRRQueryExtension(display, &event_base, &error_base)) return;
  int major = 0, minor = 0;
  if (!XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 2)) return;
  // Whatever else on this connection asked for RandR's events on the root
  // (SDL asks for the outputs' changes) is asked for again with them.
  const Window root = DefaultRootWindow(display);
  XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  // A monitor laid out by hand (xrandr --setmonitor, --delmonitor) is told
  // only as the root window configured anew; what else this connection
  // hears of the root it goes on hearing.
  XWindowAttributes a{};
  if (XGetWindowAttributes(display, root, &a) != 0) XSelectInput(display, root, a.your_event_mask | StructureNotifyMask);
  root_ = root;
  event_base_ = event_base;
}

bool MonitorWatch::is_layout_change(XEvent& event) const {
  if (!event_base_) return false;
  if (event.type == ConfigureNotify) return event.xconfigure.window == root_ && event.xconfigure.event == root_;
  const int type = event.type - *event_base_;
  if (type != RRScreenChangeNotify && type != RRNotify) return false;
  XRRUpdateConfiguration(&event);
  return true;
}

}  // namespace lum::platform::x11
