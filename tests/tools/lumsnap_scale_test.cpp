// lumsnap's scale: each pixel of the saver as a square of N pixels of the
// picture, from --scale, else LUMATERRA_SCALE, else by the picture's height
// as the desktop chooses it from a display's.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/png_file.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {
namespace {

// One picture of the saver at a fixed moment and seed.
std::optional<PngPicture> snap(const TempDir& dir, const std::string& size, const std::vector<std::string>& more,
                               const std::optional<std::string>& scale_variable) {
  ScopedEnv windows("LUMATERRA_WINDOWS_DIR", dir.path());
  ScopedEnv zone("TZ", std::string("GMT0"));
  ScopedEnv scale("LUMATERRA_SCALE", scale_variable);
  // The name holds the size, the variable and only the number of extra arguments, so calls
  // differing just in an argument's value, such as two depths, write the same file. That does not
  // mix them up, because each picture is read back before the next is made.
  const std::string path = dir.path() + "/" + size + (scale_variable ? "-" + *scale_variable : "") +
                           std::to_string(more.size()) + ".png";
  std::vector<std::string> args = {"--at", "2026-03-20T09:00:00Z", "--seed", "4321", "--size", size, "--out", path};
  // The extra arguments go last, after the moment, seed and size that all the pictures of a test
  // share; only with the same seed can two runs be compared pixel by pixel.
  args.insert(args.end(), more.begin(), more.end());
  std::string error;
  const int code = snapshot::run_snapshot(*snapshot::parse_options(args).options, [](const snapshot::Picture&) {},
                                          error);
  EXPECT_EQ(code, 0) << error;
  return read_png(path);
}

TEST(LumsnapScale, EachPixelOfTheSaverIsASquareOfThePicture) {
  TempDir dir;
  // At scale 2 a picture of 1280 by 960 shows a saver's screen of 640 by 480, so this one at scale
  // 1 is the reference for both others.
  const auto plain = snap(dir, "640x480", {"--scale", "1"}, std::nullopt);
  const auto by_option = snap(dir, "1280x960", {"--scale", "2"}, std::nullopt);
  const auto by_variable = snap(dir, "1280x960", {}, std::string("2"));
  ASSERT_TRUE(plain && by_option && by_variable);
  // The loops below run to these fixed bounds, so the size is settled first.
  ASSERT_EQ(by_option->width, 1280);
  ASSERT_EQ(by_option->height, 960);
  int differing = 0, differing_variable = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) {
      // Whole division sends each block of two by two to one pixel: columns 0 and 1 of rows 0 and
      // 1 all read (0, 0) of the plain picture. A comparison adds 1 when the pixels differ.
      differing += by_option->at(x, y) != plain->at(x / 2, y / 2);
      differing_variable += by_variable->at(x, y) != by_option->at(x, y);
    }
  EXPECT_EQ(differing, 0) << "pixels of --scale 2 that are not their pixel of the 640 by 480 picture";
  EXPECT_EQ(differing_variable, 0) << "pixels where LUMATERRA_SCALE=2 differs from --scale 2";
}

// A scaled picture is written a row at a time from the screen's own
// pixels: indexed, of the screen's depth, when the screen is indexed (a 4K
// picture of an 8-bit screen is no RGB file), and each pixel that of the
// screen's picture at scale 1, what the screen does not reach black.
TEST(LumsnapScale, AScaledPictureOfAnIndexedScreenIsIndexedAndEachPixelIsTheScreens) {
  struct Case {
    const char* name;
    const char* size;
    const char* depth;
    std::vector<std::string> scale;  // none: chosen by the height
    const char* screen;              // the saver's screen, pictured at scale 1
    int factor, colour_type, bit_depth;
  };
  // The screen is the picture's size divided by the factor and rounded down: 3843 / 2 gives 1921
  // and 2161 / 2 gives 1080, leaving one column and one row over. Where no scale is listed, the
  // height of 2160 or 2161 lines has to yield 2 by itself.
  const Case cases[] = {
      {"4K, 8 bits", "3840x2160", "8", {}, "1920x1080", 2, 3, 8},
      {"4K, 4 bits", "3840x2160", "4", {}, "1920x1080", 2, 3, 4},
      {"4K, 1 bit", "3840x2160", "1", {}, "1920x1080", 2, 3, 1},
      {"4K, 32 bits", "3840x2160", "32", {}, "1920x1080", 2, 2, 8},
      {"a size no multiple of the scale", "3843x2161", "8", {}, "1921x1080", 2, 3, 8},
      {"scale 3", "1920x1080", "8", {"--scale", "3"}, "640x360", 3, 3, 8},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::vector<std::string> more = {"--depth", c.depth};
    more.insert(more.end(), c.scale.begin(), c.scale.end());
    const auto scaled = snap(dir, c.size, more, std::nullopt);
    // Scale 1 is asked for outright, so that neither the height nor a variable can enlarge the
    // reference. The depth is the same, as it decides the colours.
    const auto screen = snap(dir, c.screen, {"--depth", c.depth, "--scale", "1"}, std::nullopt);
    ASSERT_TRUE(scaled && screen) << c.name;
    EXPECT_EQ(scaled->colour_type, c.colour_type) << c.name << ": PNG colour type (2 RGB, 3 indexed)";
    EXPECT_EQ(scaled->bit_depth, c.bit_depth) << c.name << ": PNG bit depth";
    int differing = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < scaled->height; ++y)
      for (int x = 0; x < scaled->width; ++x) {
        const int sx = x / c.factor, sy = y / c.factor;
        // In the picture 3843 wide, column 3842 maps to 1921, which is past the last screen
        // column, 1920, so black is wanted there instead of a read outside the screen.
        const std::uint32_t want = sx < screen->width && sy < screen->height ? screen->at(sx, sy) : 0;
        if (scaled->at(x, y) == want) continue;
        // The count before the increment is 0 only at the first mismatch, so the message gives
        // where the trouble starts, not where it ends.
        if (differing++ == 0) first_x = x, first_y = y;
      }
    EXPECT_EQ(differing, 0) << c.name << ": pixels of the " << c.size << " picture that are not their pixel of the "
                            << c.screen << " screen's (black beyond it); the first at " << first_x << "," << first_y;
  }
}

TEST(LumsnapScale, ComesFromTheOptionTheVariableOrTheHeight) {
  struct Case {
    const char* name;
    std::optional<int> option;
    std::optional<std::string> variable;
    int height;
    std::optional<int> want;  // none: refused
  };
  // The heights sit on both sides of the step: 2159 lines still give 1 and 2160 give 2. An empty
  // variable counts as none. An option too large for the screen is lowered, 8 to 5 at 1080 lines,
  // while a variable out of range or not a number is refused.
  const Case cases[] = {
      {"1080 lines", std::nullopt, std::nullopt, 1080, 1},
      {"2159 lines", std::nullopt, std::nullopt, 2159, 1},
      {"a 4K picture", std::nullopt, std::nullopt, 2160, 2},
      {"4320 lines", std::nullopt, std::nullopt, 4320, 4},
      {"the variable", std::nullopt, std::string("3"), 1080, 3},
      {"an empty variable", std::nullopt, std::string(""), 2160, 2},
      {"the option over the variable", 1, std::string("3"), 2160, 1},
      {"a scale the prompt would not fit, lowered", 8, std::nullopt, 1080, 5},
      {"a variable of 9", std::nullopt, std::string("9"), 1080, std::nullopt},
      {"a variable of two", std::nullopt, std::string("two"), 1080, std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedEnv scale("LUMATERRA_SCALE", c.variable);
    snapshot::Options o;
    o.height = c.height;
    // A 16 by 9 screen, so 1080 lines make a width of 1920; the width matters because the prompt
    // has to fit too.
    o.width = c.height * 16 / 9;
    // Set directly, without parse_options, so this tests the choice alone and draws no picture.
    o.scale = c.option;
    std::string error;
    const std::optional<int> got = snapshot::scale_for(o, error);
    EXPECT_EQ(got, c.want) << c.name;
    // Both refused cases come from the variable, so the message has to name it and not the option.
    if (!c.want) {
      EXPECT_NE(error.find("LUMATERRA_SCALE"), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST(LumsnapScale, TheOptionTakesAWholeNumberFromOneToEight) {
  // The refused values are the numbers just outside the range, a number with a letter after it,
  // and an empty string, which is a value given but no number.
  const struct {
    const char* value;
    std::optional<int> want;
  } cases[] = {{"1", 1}, {"8", 8}, {"0", std::nullopt}, {"9", std::nullopt}, {"2x", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) {
    const snapshot::Parsed parsed = snapshot::parse_options({"--scale", c.value});
    // Has to stop the test on a mismatch, because the branch below reads the parsed options when a
    // value is wanted.
    ASSERT_EQ(parsed.options.has_value(), c.want.has_value()) << "--scale '" << c.value << "': " << parsed.error;
    if (c.want) {
      EXPECT_EQ(parsed.options->scale, c.want) << c.value;
    } else {
      EXPECT_NE(parsed.error.find("--scale"), std::string::npos) << parsed.error;
    }
  }
}

}  // namespace
}  // namespace lum::test
