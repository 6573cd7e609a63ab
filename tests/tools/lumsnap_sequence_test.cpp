// lumsnap's sequences: each picture shows what the saver shows at its
// instant however long the interval (its line of that second, its map of
// the first second of that minute), up to the last instant of 2099 and no
// further, in zones whose date is already 2100 by then.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/json_field.h"
#include "tests/tools/lumsnap_run.h"
#include "tests/tools/png_file.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {
namespace {

// The text of a JSON object's member `key` ("{...}" or "[...]"), or "".
std::string Member(const std::string& json, const std::string& key) {
  const std::string k = "\"" + key + "\":";
  const auto at = json.find(k);
  if (at == std::string::npos) return "";
  const auto start = at + k.size();
  const auto end = json.find(json[start] == '[' ? ']' : '}', start);
  return json.substr(start, end + 1 - start);
}

// What the map of a picture shows, whatever its place on the screen: the
// moment it was computed for, the Sun, the lit half and the Moon's place.
std::string MapFacts(const std::string& json) {
  const std::string moon = Member(json, "moon");
  return "map_utc " + Field(json, "map_utc") + ", jd " + Field(json, "jd") + ", gmst " + Field(json, "gmst") +
         ", noon column " + Field(json, "noon_column") + ", moon at " + Field(moon, "longitude") + "," +
         Field(moon, "latitude") + ", terminator " + Member(json, "terminator");
}

std::string MoonPhase(const std::string& json) { return Field(Member(json, "moon"), "phase"); }

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Box MapBox(const std::string& json) {
  const std::string map = Member(json, "map");
  return {std::stoi(Field(map, "left")), std::stoi(Field(map, "top")), std::stoi(Field(map, "right")),
          std::stoi(Field(map, "bottom"))};
}

// Pixels of the map of picture `a` that differ from those of `b`, each map
// read from its own place.
int MapPixelsDiffering(const PngPicture& a, const Box& boxA, const PngPicture& b, const Box& boxB) {
  int differing = 0;
  for (int y = 0; y < boxA.bottom - boxA.top; ++y)
    for (int x = 0; x < boxA.right - boxA.left; ++x)
      differing += a.at(boxA.left + x, boxA.top + y) != b.at(boxB.left + x, boxB.top + y);
  return differing;
}

std::string Instant(std::int64_t t) { return snapshot::utc_text(t); }

TEST(LumsnapSequence, EachPictureShowsTheMapTheSaverShowsAtItsInstant) {
  struct Case {
    const char* name;
    const char* tz;
    const char* at;
    int every, frames;
  };
  // Starts half a minute or more into a minute: an hourly or daily picture
  // lands on the same minute of the hour each time, and the saver draws a
  // minute's map at its first second, not at the picture's. The Moon's
  // phase the saver renews when more than five minutes have passed: after
  // a longer interval it is the picture's minute's, after a shorter one
  // that of the saver's last renewal.
  const Case cases[] = {
      {"hourly", "GMT0", "2026-06-21T12:00:30Z", 3600, 3},
      {"hourly, in India", "Asia/Kolkata", "2026-06-21T05:45:50Z", 3600, 3},
      {"daily, across Berlin's change to summer time", "Europe/Berlin", "2026-03-27T11:30:30Z", 86400, 3},
      {"every six minutes", "GMT0", "2026-06-21T12:00:45Z", 360, 3},
      {"every ninety seconds", "GMT0", "2026-06-21T12:00:30Z", 90, 4},
      {"every forty-five seconds", "America/New_York", "2026-11-01T05:59:20Z", 45, 4},
  };
  TempDir out;
  const std::string common = "StartupScreen=0\nShowMoon=1\n";
  for (const Case& c : cases) {
    const std::int64_t start = *snapshot::parse_utc(c.at);
    const auto sequence = Snap({"--at", c.at, "--size", "640x480", "--seed", "9", "--frames", std::to_string(c.frames),
                                "--every", std::to_string(c.every), "--json", "--out", out.file("s-%d.png")},
                               common, std::string(c.tz));
    ASSERT_EQ(sequence.size(), static_cast<std::size_t>(c.frames)) << c.name;
    for (int i = 1; i < c.frames; ++i) {
      const std::int64_t shown = start + static_cast<std::int64_t>(i) * c.every;
      const std::int64_t minute = shown - shown % 60;
      const std::string name = std::string(c.name) + ", picture " + std::to_string(i) + " at " + Instant(shown);
      const auto single = Snap({"--at", Instant(shown), "--size", "640x480", "--json", "--out", out.file("one.png")},
                               common, std::string(c.tz));
      const auto map = Snap({"--at", Instant(minute), "--size", "640x480", "--seed", "5", "--json", "--out",
                             out.file("map.png")},
                            common, std::string(c.tz));
      ASSERT_EQ(single.size(), 1u) << name;
      ASSERT_EQ(map.size(), 1u) << name;
      const std::string& got = sequence[static_cast<std::size_t>(i)].json;
      EXPECT_EQ(Field(got, "text_line"), Field(single[0].json, "text_line")) << name << ": the line of its second";
      EXPECT_EQ(MapFacts(got), MapFacts(map[0].json)) << name << ": the map of " << Instant(minute);
      if (c.every > 300) {
        EXPECT_EQ(MoonPhase(got), MoonPhase(map[0].json)) << name << ": the Moon's phase of " << Instant(minute);
      }
      const auto picture = read_png(sequence[static_cast<std::size_t>(i)].path);
      const auto reference = read_png(out.file("map.png"));
      ASSERT_TRUE(picture && reference) << name;
      EXPECT_EQ(MapPixelsDiffering(*picture, MapBox(got), *reference, MapBox(map[0].json)), 0)
          << name << ": pixels of its map unlike those of a single picture of " << Instant(minute);
    }
  }
}

TEST(LumsnapSequence, EastOfGreenwichTheClockGoesOnIntoTheYear2100) {
  TempDir out;
  struct Case {
    const char* tz;
    const char* at;
    int frames;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Asia/Tokyo", "2099-12-31T14:58:30Z", 4,
       {"11:58:30 PM JST Thu 12/31/99", "11:59:30 PM JST Thu 12/31/99", "12:00:30 AM JST Fri 1/01/00",
        "12:01:30 AM JST Fri 1/01/00"}},
      {"Asia/Tokyo", "2099-12-31T23:57:59Z", 3,
       {"8:57:59 AM JST Fri 1/01/00", "8:58:59 AM JST Fri 1/01/00", "8:59:59 AM JST Fri 1/01/00"}},
      {"JST-9", "2099-12-31T14:59:00Z", 2, {"11:59:00 PM JST Thu 12/31/99", "12:00:00 AM JST Fri 1/01/00"}},
  };
  for (const Case& c : cases) {
    const auto pictures = Snap({"--at", c.at, "--size", "640x480", "--frames", std::to_string(c.frames), "--json",
                                "--out", out.file("y-%d.png")},
                               "StartupScreen=0\n", std::string(c.tz));
    ASSERT_EQ(pictures.size(), c.lines.size()) << c.tz << " from " << c.at;
    std::string previousMap;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const std::string& j = pictures[i].json;
      const std::string name = std::string(c.tz) + " from " + c.at + ", picture " + std::to_string(i);
      EXPECT_NE(Field(j, "text_line").find(c.lines[i]), std::string::npos)
          << name << ": line " << Field(j, "text_line") << ", wanted " << c.lines[i];
      EXPECT_NE(MapFacts(j), previousMap) << name << ": the map did not move on";
      previousMap = MapFacts(j);
    }
  }
}

TEST(LumsnapSequence, ASequenceThatWouldEndPast2099IsRefused) {
  struct Case {
    std::vector<std::string> args;
    bool refused;
    std::string named;  // the last picture's instant
  };
  const Case cases[] = {
      {{"--at", "2099-12-31T23:58:00Z", "--frames", "3"}, true, "2100-01-01T00:00:00Z"},
      {{"--at", "2099-12-31T23:58:00Z", "--frames", "4"}, true, "2100-01-01T00:01:00Z"},
      {{"--at", "2099-01-01T00:00:00Z", "--frames", "2", "--every", "31622400"}, true, "2100-01-02T00:00:00Z"},
      {{"--at", "2099-12-31T23:57:59Z", "--frames", "3"}, false, ""},
      {{"--at", "2099-12-31T23:59:59Z"}, false, ""},
  };
  for (const Case& c : cases) {
    const snapshot::Parsed parsed = snapshot::parse_options(c.args);
    const std::string name = c.args[1] + " --frames " + (c.args.size() > 3 ? c.args[3] : "1");
    EXPECT_EQ(!parsed.options.has_value(), c.refused) << name << ": " << parsed.error;
    if (c.refused) {
      EXPECT_NE(parsed.error.find("would end at " + c.named), std::string::npos) << name << ": " << parsed.error;
      EXPECT_NE(parsed.error.find("2099-12-31T23:59:59Z"), std::string::npos) << name << ": " << parsed.error;
    }
  }
  // As its own program: exit status 2 and one line, and no picture.
  TempDir out;
  const Ran ran = RunLumsnap("--at 2099-12-31T23:58:00Z --frames 4 --out '" + out.file("z-%d.png") + "'",
                             std::string("Asia/Tokyo"), ErrorOutput::Apart);
  EXPECT_EQ(ran.code, 2) << ran.err;
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err.rfind("lumsnap: --frames 4 --every 60 from 2099-12-31T23:58:00Z would end at ", 0), 0u) << ran.err;
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

// Without --at the sequence starts now: a clock faked to the last minute of
// 2099 makes a sequence of three minutes one past the range.
TEST(LumsnapSequence, ASequenceFromNowThatWouldEndPast2099IsRefused) {
  const char* library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
  if (!std::filesystem::exists(library)) GTEST_SKIP() << "faketime is not installed";
  TempDir out;
  const std::string faked = std::string("LD_PRELOAD=") + library +
                            " FAKETIME='@2099-12-31 23:59:00' FAKETIME_DONT_RESET=1 "
                            "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:verify_asan_link_order=0\" ";
  const Ran refused = RunLumsnap("--frames 3 --size 200x150 --out '" + out.file("n-%d.png") + "'",
                                 std::string("GMT0"), ErrorOutput::Apart, faked);
  EXPECT_EQ(refused.code, 2) << refused.err;
  EXPECT_NE(refused.err.find("would end at 2100-01-01T00:01:"), std::string::npos) << refused.err;
  const Ran taken = RunLumsnap("--size 200x150 --json --out '" + out.file("n.png") + "'", std::string("GMT0"),
                               ErrorOutput::Apart, faked);
  EXPECT_EQ(taken.code, 0) << taken.err;
  EXPECT_EQ(Field(taken.out, "utc").rfind("\"2099-12-31T23:59:", 0), 0u) << taken.out.substr(0, 200);
}

}  // namespace
}  // namespace lum::test
