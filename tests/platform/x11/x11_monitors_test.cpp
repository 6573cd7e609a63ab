// The X screen's monitors as RandR tells them, on an Xvfb of the test's
// own (320 by 240, one output "screen"): the automatic one of the output,
// monitors laid out by a client (as xrandr --setmonitor lays them out),
// mirrored ones counted once, the primary first; and the news of a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/x11/x11_monitors.h"
#include "x_test_server.h"

// Last: Xlib's macros collide with the platform's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace lum::test {
namespace {

using platform::x11::MonitorArea;
using platform::x11::MonitorWatch;
using platform::x11::read_monitors;

std::string Text(const std::vector<MonitorArea>& areas) {
  std::string t;
  for (const MonitorArea& a : areas) {
    t += std::to_string(a.width) + "x" + std::to_string(a.height) + "+" + std::to_string(a.x) + "+" +
         std::to_string(a.y) + " ";
  }
  return t.empty() ? "none" : t;
}

struct Laid {
  const char* name;
  MonitorArea area;
  bool primary;
  bool takes_the_output;  // takes over the output "screen" from its automatic monitor
};

void SetMonitor(Display* d, const Laid& m) {
  XRRMonitorInfo* info = XRRAllocateMonitor(d, m.takes_the_output ? 1 : 0);
  info->name = XInternAtom(d, m.name, False);
  info->primary = m.primary ? True : False;
  info->x = m.area.x;
  info->y = m.area.y;
  info->width = m.area.width;
  info->height = m.area.height;
  info->mwidth = m.area.width / 4;
  info->mheight = m.area.height / 4;
  if (m.takes_the_output) {
    XRRScreenResources* r = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
    info->outputs[0] = r->noutput > 0 ? r->outputs[0] : None;
    XRRFreeScreenResources(r);
  }
  XRRSetMonitor(d, DefaultRootWindow(d), info);
  XRRFreeMonitors(info);
  XSync(d, False);
}

void DeleteMonitor(Display* d, const char* name) {
  XRRDeleteMonitor(d, DefaultRootWindow(d), XInternAtom(d, name, False));
  XSync(d, False);
}

class X11Monitors : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << "Xvfb cannot be started: " << server_.complaint();
  }
  XTestServer server_;
};

TEST_F(X11Monitors, AsRandRLaysThemOut) {
  struct Case {
    const char* name;
    std::vector<Laid> laid;
    std::vector<MonitorArea> expected;
  };
  const Case cases[] = {
      {"the output's own", {}, {{0, 0, 320, 240}}},
      {"two side by side",
       {{"left", {0, 0, 160, 240}, false, true}, {"right", {160, 0, 160, 240}, false, false}},
       {{0, 0, 160, 240}, {160, 0, 160, 240}}},
      {"the primary first",
       {{"left", {0, 0, 160, 240}, false, true}, {"right", {160, 0, 160, 240}, true, false}},
       {{160, 0, 160, 240}, {0, 0, 160, 240}}},
      {"a mirrored pair is one",
       {{"left", {0, 0, 320, 240}, false, true}, {"right", {0, 0, 320, 240}, false, false}},
       {{0, 0, 320, 240}}},
  };
  for (const Case& c : cases) {
    Connection layout(server_), reader(server_);
    ASSERT_NE(layout.display, nullptr);
    for (const Laid& m : c.laid) SetMonitor(layout.display, m);
    const std::vector<MonitorArea> got = read_monitors(reader.display);
    EXPECT_EQ(Text(got), Text(c.expected)) << c.name;
    EXPECT_EQ(Text(MonitorWatch(reader.display).monitors()), Text(c.expected)) << c.name << ", read by a watch";
    for (const Laid& m : c.laid) DeleteMonitor(layout.display, m.name);
  }
  EXPECT_TRUE(read_monitors(nullptr).empty()) << "without a display";
}

// A monitor laid out while a client watches is news to it; other events
// on the root are not.
TEST_F(X11Monitors, AChangeIsTold) {
  Connection watcher(server_), layout(server_);
  ASSERT_NE(watcher.display, nullptr);
  const MonitorWatch watch(watcher.display);
  ASSERT_TRUE(watch.watching()) << "Xvfb has RandR";
  XSync(watcher.display, False);
  SetMonitor(layout.display, {"extra", {0, 0, 100, 100}, false, false});
  bool told = false;
  for (int i = 0; i < 100 && !told; ++i) {
    while (XPending(watcher.display) > 0 && !told) {
      XEvent e;
      XNextEvent(watcher.display, &e);
      told = watch.is_layout_change(e);
    }
    if (!told) usleep(20000);
  }
  EXPECT_TRUE(told) << "no word of the monitor laid out within 2 s";
  const std::vector<MonitorArea> laid{{0, 0, 100, 100}, {0, 0, 320, 240}};
  EXPECT_EQ(Text(watch.monitors()), Text(laid)) << "read by the watch after the word";
  XEvent other{};
  other.type = PropertyNotify;
  EXPECT_FALSE(watch.is_layout_change(other)) << "a property's change";
  DeleteMonitor(layout.display, "extra");
}

}  // namespace
}  // namespace lum::test
