// Values a run lays over a profile file: every read gives them, the file
// keeps its own, a write of the same key reaches the file and is still read
// as the override, and other files and keys read as they stand.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/profile/profile_overrides.h"
#include "tests/platform/kernel/profile_test_support.h"
#include "win16.h"

namespace {

// Overrides are registered through a free function and then observed through the profile calls and
// the file's raw bytes. They belong to the process, not to the fixture, so TearDown drops them
// before the base class cleans up; without that, one test's override would still answer reads in
// the next.
class ProfileOverride : public lum::platform::testing::ProfileTest {
 protected:
  void TearDown() override {
    lum::platform::forget_profile_overrides();
    ProfileTest::TearDown();
  }
  static std::string string_of(const char* section, const char* key, const char* file) {
    char buffer[64];
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, file);
    return buffer;
  }
};

TEST_F(ProfileOverride, IsReadInPlaceOfTheFilesValueAndNeverWritten) {
  const std::string before = "[Screen Saver.Lumaterra]\r\nShowMoon=1\r\nStartupScreen=1\r\n";
  write("control.ini", before);
  lum::platform::override_profile_value("control.ini", "Screen Saver.Lumaterra", "StartupScreen", "0");
  lum::platform::override_profile_value("CONTROL.INI", "Screen Saver.Lumaterra", "PWProtected", "0");

  // The file and the default both say 1, so a 0 can only come from the override.
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "StartupScreen", 1, "control.ini"), 0u)
      << "the override over the file's 1";
  EXPECT_EQ(GetPrivateProfileInt("screen saver.lumaterra", "startupscreen", 1, "Control.ini"), 0u)
      << "names compared ignoring case";
  EXPECT_EQ(string_of("Screen Saver.Lumaterra", "PWProtected", "control.ini"), "0") << "a key the file lacks";
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "ShowMoon", 0, "control.ini"), 1u)
      << "a key without an override reads as the file has it";
  // No other.ini exists, so the default of 1 comes back; an override matched by section and key
  // alone would give 0.
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "StartupScreen", 1, "other.ini"), 1u)
      << "another file has no override";
  EXPECT_EQ(read("control.ini"), before) << "reads wrote nothing";

  ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Lumaterra", "StartupScreen", "1", "control.ini"));
  EXPECT_NE(read("control.ini").find("StartupScreen=1"), std::string::npos) << read("control.ini");
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "StartupScreen", 1, "control.ini"), 0u)
      << "the override still has the last word";

  // With the overrides gone the read falls through to the file: the default is now 0, so the 1
  // must be the file's.
  lum::platform::forget_profile_overrides();
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "StartupScreen", 0, "control.ini"), 1u);
}

TEST_F(ProfileOverride, AppliesWhenTheFileIsMissing) {
  lum::platform::override_profile_value("control.ini", "Screen Saver.Lumaterra", "StartupScreen", "0");
  // The default of 1 would come back if a missing file ended the lookup before the overrides were
  // consulted.
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "StartupScreen", 1, "control.ini"), 0u);
  EXPECT_FALSE(std::filesystem::exists(file("control.ini"))) << "no file was made";
}

}  // namespace
