/*
 * Checks the sky options at three levels: the parsing of a decimal degree text, the reading of the
 * saver's profile section, and a write followed by a read. ReadSkyOptions and WriteSkyOptions take
 * no arguments, so the tests first set SaverSection and Texts.profileFile and point
 * LUMATERRA_WINDOWS_DIR at a temporary folder. The options themselves pass through the global
 * SkyView, which has to be filled before a write and examined after a read.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/settings.h"
#include "display/sky_settings.h"
#include "render/saver_globals.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

struct DegreesCase {
  const char* text;
  double limit;
  bool accepted;
  double degrees;
};

TEST(SkySettings, ParsesDecimalDegreesAndRefusesTheRest) {
  const DegreesCase cases[] = {
      {"52.52", 90, true, 52.52},   {"-33.87", 90, true, -33.87}, {"+13", 180, true, 13},
      {"90", 90, true, 90},         {"-180", 180, true, -180},    {".5", 90, true, 0.5},
      {"7.", 90, true, 7},          {"90.01", 90, false, 0},      {"181", 180, false, 0},
      {"", 90, false, 0},           {"-", 90, false, 0},          {".", 90, false, 0},
      {"1e2", 180, false, 0},       {"12 ", 90, false, 0},        {" 12", 90, false, 0},
      {"nan", 90, false, 0},        {"1,5", 90, false, 0},        {"--1", 90, false, 0},
  };
  for (const DegreesCase& c : cases) {
    // 1234 lies beyond both limits in the table, so a refused text that still stored something
    // shows. "90.01" within 90 must return FALSE and leave 1234 here.
    double degrees = 1234.0;
    const bool accepted = ParseDegrees(c.text, c.limit, &degrees) != FALSE;
    EXPECT_EQ(accepted, c.accepted) << "\"" << c.text << "\" within " << c.limit;
    EXPECT_NEAR(degrees, c.accepted ? c.degrees : 1234.0, 1e-9) << "\"" << c.text << "\"";
  }
}

struct ReadCase {
  const char* name;
  const char* section;  // the saver's section's lines
  WORD twilight, moonView, sunMark, myPlace;
  BOOL placeGiven;
  double latitude, longitude;
};

TEST(SkySettings, ReadsEachOptionWithItsDefaultAndIgnoresBadValues) {
  // A flag is 1 for a nonzero number and 0 for text, so Twilight=5 gives 1 and SunMark=x gives 0.
  // MyPlace=1 with no coordinates stays 1, but with only one coordinate, or a bad one, MyPlace
  // itself falls to 0.
  const ReadCase cases[] = {
      {"no keys", "", 0, kMoonViewNorth, 0, 0, FALSE, 0, 0},
      {"all on", "Twilight=1\nMoonView=1\nSunMark=1\nMyPlace=1\nPlaceLatitude=52.52\nPlaceLongitude=13.405\n", 1,
       kMoonViewSouth, 1, 1, TRUE, 52.52, 13.405},
      {"zone's hemisphere", "MoonView=2\n", 0, kMoonViewZone, 0, 0, FALSE, 0, 0},
      {"unknown hemisphere", "MoonView=7\n", 0, kMoonViewNorth, 0, 0, FALSE, 0, 0},
      {"hemisphere not a number", "MoonView=south\n", 0, kMoonViewNorth, 0, 0, FALSE, 0, 0},
      {"flag of another value", "Twilight=5\nSunMark=x\n", 1, kMoonViewNorth, 0, 0, FALSE, 0, 0},
      {"place of the zone", "MyPlace=1\n", 0, kMoonViewNorth, 0, 1, FALSE, 0, 0},
      {"latitude out of range", "MyPlace=1\nPlaceLatitude=91\nPlaceLongitude=0\n", 0, kMoonViewNorth, 0, 0, FALSE,
       0, 0},
      {"longitude not a number", "MyPlace=1\nPlaceLatitude=10\nPlaceLongitude=east\n", 0, kMoonViewNorth, 0, 0,
       FALSE, 0, 0},
      {"longitude missing", "MyPlace=1\nPlaceLatitude=10\n", 0, kMoonViewNorth, 0, 0, FALSE, 0, 0},
  };
  for (const ReadCase& c : cases) {
    lum::test::TempDir folder;
    lum::test::ScopedEnv windows("LUMATERRA_WINDOWS_DIR", folder.path());
    folder.write("control.ini", std::string("[Screen Saver.Lumaterra]\n") + c.section);
    lstrcpy(SaverSection, "Screen Saver.Lumaterra");
    lstrcpy(Texts.profileFile, "control.ini");
    // The start values differ from the defaults, so a field that the read leaves alone is caught:
    // with no keys, Twilight must fall from 1 to 0 and PlaceGiven from TRUE to FALSE.
    SkyView = SkyOptions{1, 1, 1, 1, TRUE, 1.0, 1.0};
    ReadSkyOptions();
    EXPECT_EQ(SkyView.Twilight, c.twilight) << c.name;
    EXPECT_EQ(SkyView.MoonView, c.moonView) << c.name;
    EXPECT_EQ(SkyView.SunMark, c.sunMark) << c.name;
    EXPECT_EQ(SkyView.MyPlace, c.myPlace) << c.name;
    EXPECT_EQ(SkyView.PlaceGiven, c.placeGiven) << c.name;
    if (c.placeGiven) {
      EXPECT_NEAR(SkyView.PlaceLatitude, c.latitude, 1e-9) << c.name;
      EXPECT_NEAR(SkyView.PlaceLongitude, c.longitude, 1e-9) << c.name;
    }
  }
}

TEST(SkySettings, WritesWhatItReadsBack) {
  lum::test::TempDir folder;
  lum::test::ScopedEnv windows("LUMATERRA_WINDOWS_DIR", folder.path());
  lstrcpy(SaverSection, "Screen Saver.Lumaterra");
  lstrcpy(Texts.profileFile, "control.ini");
  SkyView = SkyOptions{1, kMoonViewZone, 1, 1, TRUE, -33.8688, 151.2093};
  ASSERT_TRUE(WriteSkyOptions());
  // With all three names null this Win32 call flushes the cached profile, so that the read below
  // sees what reached the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, Texts.profileFile);
  SkyView = SkyOptions{};
  ReadSkyOptions();
  EXPECT_EQ(SkyView.Twilight, 1);
  EXPECT_EQ(SkyView.MoonView, kMoonViewZone);
  EXPECT_EQ(SkyView.MyPlace, 1);
  EXPECT_NEAR(SkyView.PlaceLatitude, -33.8688, 1e-9);
  EXPECT_NEAR(SkyView.PlaceLongitude, 151.2093, 1e-9);

  // The file still holds the coordinates of the first write. Unless this second write takes them
  // out of force, the read finds a valid pair and turns PlaceGiven back to TRUE.
  SkyView.PlaceGiven = FALSE;
  ASSERT_TRUE(WriteSkyOptions());
  WritePrivateProfileString(nullptr, nullptr, nullptr, Texts.profileFile);
  ReadSkyOptions();
  EXPECT_FALSE(SkyView.PlaceGiven) << "a place taken back leaves the zone's";
  EXPECT_EQ(SkyView.MyPlace, 1);
}

}  // namespace
