// lumsnap --band-at: the twilight band of a pixel of the picture in its
// --json facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/json_field.h"
#include "tests/tools/lumsnap_run.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {
namespace {

using snapshot::parse_options;

TEST(LumsnapBandAt, ABadPixelNamesItself) {
  for (const char* bad : {"3", "a,b", "-1,2", "1,", ",4", "65536,1", "1,2,3", "1.5,2"}) {
    const snapshot::Parsed p = parse_options({"--json", "--band-at", bad});
    EXPECT_FALSE(p.options.has_value()) << bad;
    EXPECT_NE(p.error.find(std::string("--band-at: '") + bad + "'"), std::string::npos) << bad << ": " << p.error;
  }
  const snapshot::Parsed missing = parse_options({"--band-at"});
  EXPECT_FALSE(missing.options.has_value());
  EXPECT_NE(missing.error.find("--band-at"), std::string::npos) << missing.error;
}

TEST(LumsnapBandAt, PixelsAreKeptInTheirOrder) {
  const auto o = *parse_options({"--band-at", "10,20", "--band-at", "0,65535"}).options;
  ASSERT_EQ(o.band_at.size(), 2u);
  EXPECT_EQ(o.band_at[0].x, 10);
  EXPECT_EQ(o.band_at[0].y, 20);
  EXPECT_EQ(o.band_at[1].x, 0);
  EXPECT_EQ(o.band_at[1].y, 65535);
}

// The value of `key` inside the object that follows `object` in the line.
int Inside(const std::string& json, const std::string& object, const std::string& key) {
  return std::stoi(Field(json.substr(json.find("\"" + object + "\":")), key));
}

// The bands listed, in order, as their JSON texts.
std::vector<std::string> Bands(const std::string& json) {
  std::vector<std::string> bands;
  const std::string list = json.substr(json.find("\"bands\":["));
  for (std::size_t at = list.find("\"band\":"); at != std::string::npos && at < list.find(']');
       at = list.find("\"band\":", at + 1)) {
    bands.push_back(Field(list.substr(at), "band"));
  }
  return bands;
}

// At the June solstice at noon over Greenwich: day under the Sun and all
// round the North Pole, night at the antipode and round the South Pole,
// nothing off the map; a scaled picture's pixels cover the same places.
TEST(LumsnapBandAt, ReportsTheBandOfEachPixelAsked) {
  TempDir out;
  const std::vector<std::string> at = {"--at", "2026-06-21T12:00:00Z", "--json", "--depth", "32"};
  std::vector<std::string> args = at;
  args.insert(args.end(), {"--size", "640x480", "--scale", "1", "--out", out.file("a.png")});
  const auto first = Snap(args, "StartupScreen=0\nTwilight=1\n", std::string("GMT0"));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].json.find("\"bands\""), std::string::npos) << "no bands unless asked for";
  const int left = Inside(first[0].json, "map", "left"), top = Inside(first[0].json, "map", "top");
  const int width = Inside(first[0].json, "map", "right") - left;
  const int height = Inside(first[0].json, "map", "bottom") - top;
  const struct {
    const char* name;
    int x, y;
    const char* band;
  } cases[] = {
      {"under the Sun", left + width / 2, top + static_cast<int>(height * (90 - 23.4) / 180), "\"day\""},
      {"the antipode", left + 2, top + static_cast<int>(height * (90 + 23.4) / 180), "\"night\""},
      {"round the North Pole", left + width / 5, top, "\"day\""},
      {"round the South Pole", left + width / 2, top + height - 1, "\"night\""},
      {"off the screen", 5000, 5000, "null"},
      {"above the map", left, top - 1, "null"},
  };
  for (int scale : {1, 2}) {
    args = at;
    args.insert(args.end(), {"--size", scale == 1 ? "640x480" : "1280x960", "--scale", std::to_string(scale), "--out",
                             out.file("b.png")});
    for (const auto& c : cases) args.insert(args.end(), {"--band-at", std::to_string(c.x * scale) + "," + std::to_string(c.y * scale)});
    const auto pictures = Snap(args, "StartupScreen=0\nTwilight=1\n", std::string("GMT0"));
    ASSERT_EQ(pictures.size(), 1u);
    const std::vector<std::string> bands = Bands(pictures[0].json);
    ASSERT_EQ(bands.size(), std::size(cases)) << pictures[0].json;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i], cases[i].band) << cases[i].name << " at scale " << scale << ": pixel (" << cases[i].x * scale
                                         << ", " << cases[i].y * scale << ")";
    }
  }
}

// Between day and night the pixels of a row run through every twilight,
// each band reported by its name.
TEST(LumsnapBandAt, EveryBandHasItsName) {
  TempDir out;
  std::vector<std::string> args = {"--at", "2026-03-20T12:00:00Z", "--json", "--size", "1920x1080", "--scale", "1",
                                   "--out", out.file("c.png")};
  const auto first = Snap(args, "StartupScreen=0\nTwilight=1\n", std::string("GMT0"));
  ASSERT_EQ(first.size(), 1u);
  const int left = Inside(first[0].json, "map", "left"), top = Inside(first[0].json, "map", "top");
  const int width = Inside(first[0].json, "map", "right") - left;
  const int equator = top + (Inside(first[0].json, "map", "bottom") - top) / 2;
  // From noon at Greenwich eastward to midnight at 180 degrees.
  for (int x = left + width / 2; x < left + width; ++x) args.insert(args.end(), {"--band-at", std::to_string(x) + "," + std::to_string(equator)});
  const auto pictures = Snap(args, "StartupScreen=0\nTwilight=1\n", std::string("GMT0"));
  ASSERT_EQ(pictures.size(), 1u);
  std::vector<std::string> seen;
  for (const std::string& band : Bands(pictures[0].json)) {
    if (seen.empty() || seen.back() != band) seen.push_back(band);
  }
  const std::vector<std::string> want = {"\"day\"", "\"civil\"", "\"nautical\"", "\"astronomical\"", "\"night\""};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace lum::test
