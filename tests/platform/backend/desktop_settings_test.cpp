// The screen's kind and scale from the environment, and the scale chosen
// from a display's height.
#include <gtest/gtest.h>

#include "platform/backend/desktop_settings.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::choose_scale;
using platform::parse_desktop_settings;
using platform::scale_that_fits;

// Checks how the depth and scale texts are read or refused, the wording of the errors, and the
// arithmetic that picks a scale and lowers it to fit a display. The parser gets its texts as
// arguments, so no test touches the real environment. A null pointer stands for an unset variable,
// and a refused text must yield an error and no settings.
struct SettingsCase {
  const char* depth;
  const char* scale;
  bool valid;
  int want_depth;
  int want_scale;  // 0: none given
};

class DesktopSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(DesktopSettings, ReadsOrRefusesTheVariables) {
  const SettingsCase& c = GetParam();
  const auto parsed = parse_desktop_settings(c.depth, c.scale);
  // Null is replaced by a word first, since a std::string must not be built from a null pointer.
  const std::string input = std::string("depth=") + (c.depth ? c.depth : "(unset)") + " scale=" +
                            (c.scale ? c.scale : "(unset)");
  // An assertion, not an expectation, because the lines below read through the optional.
  ASSERT_EQ(parsed.settings.has_value(), c.valid) << input << ": " << parsed.error;
  if (!c.valid) {
    EXPECT_FALSE(parsed.error.empty()) << input;
    return;
  }
  EXPECT_EQ(parsed.settings->depth, c.want_depth) << input;
  // An absent scale stays absent in the result, so that it can be told from a chosen one; 0 can
  // stand for it here because 0 is refused as input.
  EXPECT_EQ(parsed.settings->scale.value_or(0), c.want_scale) << input;
}

// Unset and empty both give depth 8 and no scale. The text must match exactly: "8 ", "-8" and
// "000008" are refused, though a lenient number reader would accept them.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopSettings,
    ::testing::Values(SettingsCase{nullptr, nullptr, true, 8, 0}, SettingsCase{"", "", true, 8, 0},
                      SettingsCase{"1", nullptr, true, 1, 0}, SettingsCase{"4", nullptr, true, 4, 0},
                      SettingsCase{"8", nullptr, true, 8, 0}, SettingsCase{"32", "3", true, 32, 3},
                      SettingsCase{nullptr, "1", true, 8, 1}, SettingsCase{nullptr, "8", true, 8, 8},
                      SettingsCase{"16", nullptr, false, 0, 0}, SettingsCase{"24", nullptr, false, 0, 0},
                      SettingsCase{"0", nullptr, false, 0, 0}, SettingsCase{"eight", nullptr, false, 0, 0},
                      SettingsCase{"8 ", nullptr, false, 0, 0}, SettingsCase{"-8", nullptr, false, 0, 0},
                      SettingsCase{"000008", nullptr, false, 0, 0}, SettingsCase{nullptr, "0", false, 0, 0},
                      SettingsCase{nullptr, "9", false, 0, 0}, SettingsCase{nullptr, "2x", false, 0, 0},
                      SettingsCase{nullptr, "1.5", false, 0, 0}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
      // Tells unset from empty in the test's name; the first two cases would otherwise share one,
      // and GoogleTest requires different names.
      const auto shown = [](const char* v) {
        return v == nullptr ? std::string("unset") : *v == '\0' ? std::string("empty") : "'" + std::string(v) + "'";
      };
      return case_name("depth " + shown(info.param.depth) + " scale " + shown(info.param.scale));
    });

TEST(DesktopSettingsMessage, NamesTheVariableAndTheValue) {
  const auto depth = parse_desktop_settings("16", nullptr);
  EXPECT_EQ(depth.error, "LUMATERRA_DEPTH must be 1, 4, 8 or 32, not \"16\"");
  const auto scale = parse_desktop_settings(nullptr, "0");
  EXPECT_EQ(scale.error, "LUMATERRA_SCALE must be a whole number from 1 to 8, not \"0\"");
}

// The height divided by 1080, rounded down and held between 1 and 8: 2159 gives 1, 2160 gives 2,
// and 100000 would give 92 but stops at 8. A height of 0 still gives 1.
TEST(ChooseScale, OneLogicalPixelPerWhole1080Lines) {
  const struct {
    int height;
    int scale;
  } cases[] = {{200, 1}, {768, 1}, {1080, 1}, {1440, 1}, {1600, 1}, {2159, 1},
               {2160, 2}, {2880, 2}, {3240, 3}, {4320, 4}, {100000, 8}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(choose_scale(c.height), c.scale) << "height " << c.height;
}

// The wanted scale is an upper limit, and the tighter direction decides: 1280x1024 holds 320x200
// four times across and five times down, so 4. One pixel short, 1279 holds 640 once. Where not
// even one fits, the answer stays 1.
TEST(DesktopSettings, AScaleAtWhichThePictureCannotFitIsLoweredToTheLargestThatFits) {
  const struct {
    const char* what;
    int wanted, width, height, need_width, need_height, scale;
  } cases[] = {
      {"the dialog at 8 on 1280x1024", 8, 1280, 1024, 640, 480, 2},
      {"the saver at 8 on 1280x1024", 8, 1280, 1024, 320, 200, 4},
      {"the dialog at 3 on a 4K display", 3, 3840, 2160, 640, 480, 3},
      {"the dialog at 8 on a 4K display", 8, 3840, 2160, 640, 480, 4},
      {"exactly fits", 2, 1280, 960, 640, 480, 2},
      {"one pixel short", 2, 1279, 960, 640, 480, 1},
      {"nothing fits", 4, 320, 200, 640, 480, 1},
      {"fits as asked", 1, 1920, 1080, 640, 480, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scale_that_fits(c.wanted, c.width, c.height, c.need_width, c.need_height), c.scale) << c.what;
  }
}

}  // namespace
}  // namespace lum::test
