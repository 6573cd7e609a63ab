/*
 * Turns what RandR reports into a list of distinct, non-empty rectangles. RandR::of finds the
 * version, and read_monitors picks the source by it: monitors, else CRTCs, else an empty list.
 * Both sources feed add_once, which settles the order. MonitorWatch keeps the version and the root
 * it selected events on, so matching an event or rereading the monitors needs no new version
 * query.
 */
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

void add_once(std::vector<MonitorArea>& areas, const MonitorArea& a, bool primary) {
  if (a.width <= 0 || a.height <= 0) return;
  if (std::find(areas.begin(), areas.end(), a) != areas.end()) return;
  if (primary) {
    // A primary pushes the earlier areas back: A, B, then primary C gives C, A, B.
    areas.insert(areas.begin(), a);
  } else {
    areas.push_back(a);
  }
}

std::vector<MonitorArea> randr_monitors(Display* display) {
  std::vector<MonitorArea> areas;
  int count = 0;
  // One array holds all the monitors and is freed whole, so the elements are only borrowed inside
  // the loop. True asks for active monitors only.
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
  // The Current form returns what the server already knows, without making it probe the outputs
  // again, which can be slow.
  std::unique_ptr<XRRScreenResources, FreeResources> resources(XRRGetScreenResourcesCurrent(display, root));
  if (!resources) return areas;
  const RROutput primary = XRRGetOutputPrimary(display, root);
  for (int i = 0; i < resources->ncrtc; ++i) {
    std::unique_ptr<XRRCrtcInfo, FreeCrtc> crtc(XRRGetCrtcInfo(display, resources.get(), resources->crtcs[i]));
    // A CRTC without a mode is switched off and shows nothing.
    if (!crtc || crtc->mode == None) continue;
    // RandR names an output as primary, not a CRTC, so the primary CRTC is the one driving that
    // output.
    const bool has_primary = std::find(crtc->outputs, crtc->outputs + crtc->noutput, primary) != crtc->outputs + crtc->noutput;
    add_once(areas, MonitorArea{crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height)},
             primary != None && has_primary);
  }
  return areas;
}

}  // namespace

RandR RandR::of(Display* display) {
  RandR r;
  int event_base = 0, error_base = 0;
  if (display == nullptr || !XRRQueryExtension(display, &event_base, &error_base)) return r;
  if (!XRRQueryVersion(display, &r.major, &r.minor)) return r;
  // Set only after both queries succeed: at_least tests it first, so an early return leaves
  // has_crtcs and has_monitors false.
  r.event_base = event_base;
  return r;
}

bool RandR::at_least(int want_major, int want_minor) const {
  // For 1.5, version 1.4 fails on the minor number, 1.6 passes, and 2.0 passes on the major alone.
  return event_base && (major > want_major || (major == want_major && minor >= want_minor));
}

std::vector<MonitorArea> read_monitors(Display* display, const RandR& randr) {
  if (randr.has_monitors()) return randr_monitors(display);
  if (randr.has_crtcs()) return shown_crtcs(display);
  return {};
}

std::vector<MonitorArea> read_monitors(Display* display) { return read_monitors(display, RandR::of(display)); }

MonitorArea screen_area(Display* display) {
  const int screen = DefaultScreen(display);
  return MonitorArea{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

MonitorWatch::MonitorWatch(Display* display) : display_(display), randr_(RandR::of(display)) {
  // Also stops a null display here, before any call uses it.
  if (!randr_.has_crtcs()) return;
  // Whatever else on this connection asked for RandR's events on the root
  // (SDL asks for the outputs' changes) is asked for again with them.
  const Window root = DefaultRootWindow(display);
  XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  root_ = root;
  // A monitor laid out by hand (xrandr --setmonitor, --delmonitor) is told
  // only as the root window configured anew; what else this connection
  // hears of the root it goes on hearing.
  XWindowAttributes a{};
  if (randr_.has_monitors() && XGetWindowAttributes(display, root, &a) != 0)
    XSelectInput(display, root, a.your_event_mask | StructureNotifyMask);
}

std::vector<MonitorArea> MonitorWatch::monitors() const { return read_monitors(display_, randr_); }

bool MonitorWatch::is_layout_change(XEvent& event) const {
  if (!watching()) return false;
  if (event.type == ConfigureNotify) return event.xconfigure.window == root_ && event.xconfigure.event == root_;
  // RandR's events are numbered from a base the server assigns: with base 89, event 90 is type 1,
  // RRNotify. The base is set whenever watching() holds, since the constructor sets root_ only
  // after has_crtcs().
  const int type = event.type - *randr_.event_base;
  if (type != RRScreenChangeNotify && type != RRNotify) return false;
  // Without this, the DisplayWidth and DisplayHeight that screen_area reads would keep the old
  // size.
  XRRUpdateConfiguration(&event);
  return true;
}

}  // namespace lum::platform::x11
