// The place a time zone is named for: the coordinates of the database's
// zone1970.tab (and zone.tab, and the zone a link leads to) for the zone
// LumOpenTimeZone chose last, and none for rules, UTC and unknown zones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/kernel/clock/host_zone.h"
#include "platform/kernel/clock/zone_tables.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "win16.h"

namespace {

using lum::platform::parse_zone_coordinates;
using lum::platform::ZonePlace;

constexpr double kArcSecond = 1.0 / 3600;

TEST(ZoneCoordinates, ReadsIso6709DegreesMinutesAndSeconds) {
  const struct {
    const char* text;
    std::optional<ZonePlace> place;
  } cases[] = {
      {"+5230+01322", ZonePlace{52.5, 13 + 22 / 60.0}},
      {"-3352+15113", ZonePlace{-(33 + 52 / 60.0), 151 + 13 / 60.0}},
      {"+404251-0740023", ZonePlace{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 0 / 60.0 + 23 / 3600.0)}},
      {"-7750+16636", ZonePlace{-(77 + 50 / 60.0), 166 + 36 / 60.0}},
      {"+0000+00000", ZonePlace{0, 0}},
      {"-9000+18000", ZonePlace{-90, 180}},
      {"", std::nullopt},
      {"5230+01322", std::nullopt},       // no sign
      {"+5230", std::nullopt},            // no longitude
      {"+5230+1322", std::nullopt},       // a longitude of two degree digits
      {"+5260+01322", std::nullopt},      // 60 minutes
      {"+523060+0132200", std::nullopt},  // 60 seconds
      {"+9100+00000", std::nullopt},      // past the pole
      {"+5230+18100", std::nullopt},      // past the date line
      {"+52a0+01322", std::nullopt},
      {"+523000+01322", std::nullopt},  // the halves of different precision
      {"+5230+01322x", std::nullopt},
      {"+5230++01322", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<ZonePlace> got = parse_zone_coordinates(c.text);
    ASSERT_EQ(got.has_value(), c.place.has_value()) << "\"" << c.text << "\"";
    if (!got) continue;
    EXPECT_NEAR(got->latitude, c.place->latitude, 1e-9) << c.text;
    EXPECT_NEAR(got->longitude, c.place->longitude, 1e-9) << c.text;
  }
}

class ZonePlaceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    lum::platform::set_system_zone_file(saved_);
    LumOpenTimeZone(nullptr, nullptr, 0);
  }
  // The place LumGetTimeZonePlace gives after TZ=`tz`; nothing when it says
  // FALSE, in which case both outputs must be untouched.
  static std::optional<ZonePlace> PlaceOf(const std::string& tz) {
    LumOpenTimeZone(tz.c_str(), nullptr, 0);
    double latitude = 1234, longitude = 5678;
    if (!LumGetTimeZonePlace(&latitude, &longitude)) {
      EXPECT_EQ(latitude, 1234) << "TZ=" << tz << ": latitude touched";
      EXPECT_EQ(longitude, 5678) << "TZ=" << tz << ": longitude touched";
      return std::nullopt;
    }
    return ZonePlace{latitude, longitude};
  }
  std::string saved_ = lum::platform::system_zone_file();
};

void ExpectPlace(const std::optional<ZonePlace>& got, const std::optional<ZonePlace>& want, const std::string& what) {
  ASSERT_EQ(got.has_value(), want.has_value()) << what;
  if (!got) return;
  EXPECT_NEAR(got->latitude, want->latitude, kArcSecond) << what << ": latitude";
  EXPECT_NEAR(got->longitude, want->longitude, kArcSecond) << what << ": longitude";
}

const ZonePlace kBerlin{52.5, 13 + 22 / 60.0};
const ZonePlace kSydney{-(33 + 52 / 60.0), 151 + 13 / 60.0};
const ZonePlace kNewYork{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)};

TEST_F(ZonePlaceTest, ZonesOfTheDatabaseHaveTheirPlacesAndOthersNone) {
  const lum::test::ScopedEnv database("TZDIR", std::nullopt);
  const struct {
    const char* tz;
    std::optional<ZonePlace> place;
  } cases[] = {
      {"Europe/Berlin", kBerlin},
      {":Australia/Sydney", kSydney},
      {"/usr/share/zoneinfo/Australia/Sydney", kSydney},
      {"Australia/ACT", kSydney},          // a link of the database
      {"US/Eastern", kNewYork},            // a link into another folder
      {"posix/Europe/Berlin", kBerlin},    // the database's other form
      {"CET-1CEST,M3.5.0,M10.5.0/3", std::nullopt},  // a POSIX rule
      {"JST-9", std::nullopt},
      {"UTC", std::nullopt},
      {"Etc/UTC", std::nullopt},
      {"Etc/GMT-5", std::nullopt},
      {"Mars/Olympus", std::nullopt},  // unknown: UTC in its place
  };
  for (const auto& c : cases) ExpectPlace(PlaceOf(c.tz), c.place, std::string("TZ=") + c.tz);
  // Norway's zone is a zone of its own in some builds of the database and a
  // link to Berlin's in others: in the north either way, near Oslo or Berlin.
  const std::optional<ZonePlace> oslo = PlaceOf("Europe/Oslo");
  ASSERT_TRUE(oslo.has_value()) << "TZ=Europe/Oslo";
  EXPECT_NEAR(oslo->latitude, 56, 4.5) << "TZ=Europe/Oslo";
  EXPECT_NEAR(oslo->longitude, 12, 2) << "TZ=Europe/Oslo";
}

TEST_F(ZonePlaceTest, TheComputersZoneByItsLinkOrItsPath) {
  const lum::test::ScopedEnv database("TZDIR", std::nullopt);
  const lum::test::ScopedEnv unset("TZ", std::nullopt);
  lum::test::TempDir dir;
  const std::string link = dir.file("localtime");
  ASSERT_EQ(symlink("/usr/share/zoneinfo/Australia/Sydney", link.c_str()), 0);
  lum::platform::set_system_zone_file(link);
  ExpectPlace(PlaceOf(""), kSydney, "/etc/localtime linked to Sydney's file");
  lum::platform::set_system_zone_file("/usr/share/zoneinfo/Europe/Berlin");
  ExpectPlace(PlaceOf(""), kBerlin, "the computer's zone file Berlin's");
  std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Berlin", dir.file("copy"));
  lum::platform::set_system_zone_file(dir.file("copy"));
  ExpectPlace(PlaceOf(""), std::nullopt, "a zone file outside the database");
  lum::platform::set_system_zone_file("/usr/share/zoneinfo/Etc/UTC");
  ExpectPlace(PlaceOf(""), std::nullopt, "the computer in UTC");
}

// A database of our own: its tables with lines that are no rows, and a link
// that only tzdata.zi knows.
TEST_F(ZonePlaceTest, BadTableLinesAreSkippedAndLinksFollowed) {
  lum::test::TempDir dir;
  std::filesystem::create_directories(dir.file("Europe"));
  std::filesystem::create_directories(dir.file("Pacific"));
  for (const char* zone : {"Europe/Berlin", "Europe/Oslo", "Europe/Paris", "Pacific/Auckland"}) {
    std::filesystem::copy_file(std::string("/usr/share/zoneinfo/") + zone, dir.file(zone));
  }
  dir.write("zone1970.tab",
            "# a comment naming Europe/Paris\n"
            "DE\t+5260+01322\tEurope/Berlin\tminutes out of range\n"
            "DE\tEurope/Berlin\n"
            "\n"
            "DE\t+5230+01322\tEurope/Berlin\tmost of Germany\n"
            "FR\t+4852+00220\n"
            "FR\tnorth\tEurope/Paris\n"
            "NZ\t-3652+17446\tPacific/Auckland\n");
  dir.write("tzdata.zi", "# version test\nL Europe/Berlin Europe/Oslo\nZ Europe/Paris 0:9:21 - LMT 1891\n");
  const lum::test::ScopedEnv database("TZDIR", dir.path());
  ExpectPlace(PlaceOf("Europe/Berlin"), kBerlin, "Berlin after two bad lines");
  ExpectPlace(PlaceOf("Europe/Oslo"), kBerlin, "Oslo, a link to Berlin");
  ExpectPlace(PlaceOf("Europe/Paris"), std::nullopt, "Paris, whose only line is bad");
  ExpectPlace(PlaceOf("Pacific/Auckland"), ZonePlace{-(36 + 52 / 60.0), 174 + 46 / 60.0}, "Auckland");
  std::filesystem::remove(dir.file("zone1970.tab"));
  ExpectPlace(PlaceOf("Europe/Berlin"), std::nullopt, "Berlin without the tables");
}

}  // namespace
