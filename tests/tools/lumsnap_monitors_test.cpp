// lumsnap --monitors: a screen laid out as monitors, each with a map of its
// own, and each monitor's map box in the JSON facts.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/tools/lumsnap_run.h"

namespace lum::test {
namespace {

using snapshot::parse_options;

TEST(LumsnapMonitors, ABadListNamesItself) {
  // Each list breaks one thing: no offsets at all, one offset missing, a trailing comma, a monitor
  // of 10 by 10, an offset of 8000, a negative offset, and last the option with no value after it.
  // The message must name the option in every case.
  const std::vector<std::vector<std::string>> cases = {
      {"--monitors", "640x480"},
      {"--monitors", "640x480+0"},
      {"--monitors", "640x480+0+0,"},
      {"--monitors", "10x10+0+0"},
      {"--monitors", "640x480+8000+0"},
      {"--monitors", "640x480-5+0"},
      {"--monitors"},
  };
  for (const auto& c : cases) {
    const snapshot::Parsed p = parse_options(c);
    // The last case holds the option alone, so there is no second string to print for it.
    EXPECT_FALSE(p.options.has_value()) << (c.size() > 1 ? c[1] : "no value");
    EXPECT_NE(p.error.find("--monitors"), std::string::npos) << p.error;
  }
  std::string seventeen;
  // The seventeen stand side by side without overlapping, at 0, 64 and so on up to 16 * 64 = 1024,
  // so no two of them claim the same pixels.
  for (int i = 0; i < 17; ++i) seventeen += (i > 0 ? "," : "") + std::string("64x64+") + std::to_string(i * 64) + "+0";
  EXPECT_FALSE(parse_options({"--monitors", seventeen}).options.has_value()) << "17 monitors";
  // The second monitor covers columns 1024 to 1664, wholly beyond a screen 1024 wide, though the
  // list itself is well formed.
  const snapshot::Parsed past = parse_options({"--size", "1024x768", "--monitors", "1024x768+0+0,640x480+1024+0"});
  EXPECT_FALSE(past.options.has_value());
  EXPECT_NE(past.error.find("past the 1024x768 screen"), std::string::npos) << past.error;
}

TEST(LumsnapMonitors, WithoutASizeTheScreenJustHoldsThem) {
  const snapshot::Parsed p = parse_options({"--monitors", "1920x1080+0+0,1280x1024+1920+0"});
  ASSERT_TRUE(p.options.has_value()) << p.error;
  // The screen reaches the farthest right edge, 1920 + 1280 = 3200, and the lowest bottom edge,
  // the larger of 1080 and 1024.
  EXPECT_EQ(p.options->width, 3200);
  EXPECT_EQ(p.options->height, 1080);
  ASSERT_EQ(p.options->monitors.size(), 2u);
  EXPECT_EQ(p.options->monitors[1].x, 1920);
  EXPECT_EQ(p.options->monitors[1].height, 1024);
}

// Right and bottom are one past the last pixel: a monitor of 1920x1080+0+0 is {0, 0, 1920, 1080}.
struct Box {
  int left, top, right, bottom;
};

// The "area" and "map" boxes of the JSON's monitors, in order.
std::vector<std::pair<Box, Box>> MonitorBoxes(const std::string& json) {
  std::vector<std::pair<Box, Box>> boxes;
  // Groups 1 to 4 are the area and 5 to 8 the map. The keys must come in this order with no
  // spaces; an entry written otherwise is passed over, which the caller notices by the count of
  // boxes.
  const std::regex one(
      R"re(\{"area":\{"left":(-?\d+),"top":(-?\d+),"right":(-?\d+),"bottom":(-?\d+)\},"map":\{"left":(-?\d+),"top":(-?\d+),"right":(-?\d+),"bottom":(-?\d+)\}\})re");
  const auto list = json.find("\"monitors\":[");
  if (list == std::string::npos) return boxes;
  // The matches point into this string, so it has to outlive the loop.
  const std::string rest = json.substr(list);
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), one); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    auto n = [&](int i) { return std::stoi(m[i].str()); };
    boxes.push_back({Box{n(1), n(2), n(3), n(4)}, Box{n(5), n(6), n(7), n(8)}});
  }
  return boxes;
}

TEST(LumsnapMonitors, EachMonitorsMapLiesWithinItAtAPlaceOfItsOwn) {
  struct Case {
    const char* scale;
    const char* monitors;
    std::vector<Box> areas;
  };
  // The areas stay in pixels of the picture whatever the scale, so the second case expects the
  // same numbers as the first. The third stacks the monitors instead of setting them side by side.
  const Case cases[] = {
      {"1", "1920x1080+0+0,1280x1024+1920+0", {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}},
      {"2", "1920x1080+0+0,1280x1024+1920+0", {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}},
      {"1", "800x600+0+0,800x600+0+600", {{0, 0, 800, 600}, {0, 600, 800, 1200}}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.monitors) + " at scale " + c.scale;
    TempDir out;
    // With no interval given the two frames are a minute apart, 06:30 and 06:31, which is what
    // lets the maps be seen to move.
    const auto pictures = Snap({"--at", "2026-06-21T06:30:00Z", "--monitors", c.monitors, "--scale", c.scale, "--frames",
                                "2", "--json", "--out", out.file("m-%d.png")},
                               "StartupScreen=0\n", std::string("GMT0"));
    ASSERT_EQ(pictures.size(), 2u) << name;
    // Keeps each monitor's map box from the first picture for comparison with the second. It has
    // room for two, so a case may list no more than two monitors.
    Box first[2] = {};
    for (std::size_t p = 0; p < pictures.size(); ++p) {
      const auto boxes = MonitorBoxes(pictures[p].json);
      // Must stop the test on a mismatch, since the code below indexes the areas and both boxes by
      // monitor.
      ASSERT_EQ(boxes.size(), c.areas.size()) << name << ": " << pictures[p].json.substr(0, 300);
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i].first;
        const Box& m = boxes[i].second;
        const std::string where = name + ", picture " + std::to_string(p) + ", monitor " + std::to_string(i);
        EXPECT_EQ(a.left, c.areas[i].left) << where;
        EXPECT_EQ(a.right, c.areas[i].right) << where;
        EXPECT_EQ(a.bottom, c.areas[i].bottom) << where;
        EXPECT_TRUE(m.left >= a.left && m.top > a.top && m.right <= a.right && m.bottom <= a.bottom)
            << where << ": the map " << m.left << "," << m.top << "-" << m.right << "," << m.bottom
            << " is not within its monitor";
        if (p == 0) first[i] = m;
        if (p == 1) {
          // A change in either coordinate is enough, as a map may move along one axis only.
          EXPECT_TRUE(m.left != first[i].left || m.top != first[i].top) << where << ": moved at the minute";
        }
      }
      const Box& m0 = boxes[0].second;
      const Box& m1 = boxes[1].second;
      // Each map is measured from its own monitor's corner, since positions on the whole screen
      // would differ anyway: a map at column 100 of the first and one at 2020 of a second starting
      // at 1920 stand at the same place.
      EXPECT_TRUE(m0.left - boxes[0].first.left != m1.left - boxes[1].first.left ||
                  m0.top - boxes[0].first.top != m1.top - boxes[1].first.top)
          << name << ": the two maps stand at the same place within their monitors";
    }
  }
  // Without --monitors there is no list.
  TempDir out;
  const auto single = Snap({"--at", "2026-06-21T06:30:00Z", "--json", "--out", out.file("one.png")}, "StartupScreen=0\n",
                           std::string("GMT0"));
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].json.find("\"monitors\""), std::string::npos);
}

}  // namespace
}  // namespace lum::test
