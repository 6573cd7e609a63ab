// The clock line shows whole on every screen that can hold it: where the map
// is narrower than the line, the line is centred on the screen instead of
// the map and kept on it; where the map is wide enough, it stands centred on
// the map as it always has.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_field.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {
namespace {

// The green of the line's letters, found nowhere else on the screen.
const std::uint32_t kLineGreen = 0x00FF00;

struct Ink {
  int pixels = 0;
  int left = -1, right = -1;  // columns of the leftmost and rightmost green pixel
  int width = 0;              // of the picture
  std::string placement;      // the map's placement as lumsnap's JSON gives it
};

std::optional<Ink> line_ink(const std::vector<std::string>& more) {
  TempDir dir;
  ScopedEnv windows("LUMATERRA_WINDOWS_DIR", dir.path());
  ScopedEnv zone("TZ", std::string("GMT0"));
  ScopedEnv scale("LUMATERRA_SCALE", std::nullopt);
  const std::string path = dir.path() + "/line.png";
  std::vector<std::string> args = {"--at", "2026-12-21T12:00:00Z", "--json", "--out", path};
  args.insert(args.end(), more.begin(), more.end());
  std::string error, json;
  const int code = snapshot::run_snapshot(*snapshot::parse_options(args).options,
                                          [&](const snapshot::Picture& p) { json = p.json; }, error);
  EXPECT_EQ(code, 0) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return std::nullopt;
  Ink ink;
  ink.width = static_cast<int>(image.width);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const std::uint32_t p = std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
    if (p != kLineGreen) continue;
    const int x = static_cast<int>((i / 3) % image.width);
    ++ink.pixels;
    if (ink.left < 0 || x < ink.left) ink.left = x;
    if (x > ink.right) ink.right = x;
  }
  const auto at = json.find("\"placement\":");
  if (at != std::string::npos) ink.placement = json.substr(at, json.find('}', at) - at + 1);
  return ink;
}

struct LineCase {
  const char* name;
  std::vector<std::string> args;
  int scale;            // of the saver's pixels in the picture, as lumsnap chooses it
  bool mapNarrower;     // the map is narrower than the line: centred on the screen
};

class LumsnapLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LumsnapLine, ShowsWholeCentredOnTheMapOrElseOnTheScreen) {
  const LineCase& c = GetParam();
  // The same line at the same instant on a screen whose map is wide enough.
  const auto whole = line_ink({"--size", "1024x768", "--scale", "1"});
  const auto shown = line_ink(c.args);
  ASSERT_TRUE(whole && shown) << c.name << ": a picture could not be read";
  ASSERT_GT(whole->pixels, 0) << "no line on the wide screen";
  const int s = c.scale;
  EXPECT_EQ(shown->pixels, whole->pixels * s * s)
      << c.name << ": green pixels of the line, against the whole line's on a wide screen at scale " << s;
  EXPECT_EQ(shown->right - shown->left + 1, (whole->right - whole->left + 1) * s)
      << c.name << ": the width of the line's letters, from column " << shown->left << " to " << shown->right;
  EXPECT_GT(shown->left, 0) << c.name << ": the line touches the screen's left edge";
  EXPECT_LT(shown->right, shown->width - 1) << c.name << ": the line touches the screen's right edge";

  const int left = std::atoi(Field(shown->placement, "left").c_str()) * s;
  const int right = std::atoi(Field(shown->placement, "right").c_str()) * s;
  const int inkMiddle = (shown->left + shown->right + 1) / 2;
  const int middle = c.mapNarrower ? shown->width / 2 : (left + right) / 2;
  EXPECT_LE(std::abs(inkMiddle - middle), 4 * s)
      << c.name << ": the letters' middle at column " << inkMiddle << ", the "
      << (c.mapNarrower ? "screen's" : "map's") << " at " << middle << " (" << shown->placement << ")";
  EXPECT_EQ(c.mapNarrower, right - left < (whole->right - whole->left + 1) * s)
      << c.name << ": the case's map is not as the table says (" << shown->placement << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LumsnapLine,
    ::testing::Values(LineCase{"320 by 200", {"--size", "320x200"}, 1, true},
                      LineCase{"366 by 197", {"--size", "366x197"}, 1, true},
                      // Scale 8 is lowered to 2, where the password prompt fits.
                      LineCase{"640 by 480 at scale 8", {"--size", "640x480", "--scale", "8"}, 2, true},
                      LineCase{"640 by 480, the map wide enough", {"--size", "640x480", "--seed", "7"}, 1, false}),
    ByCaseName{});

}  // namespace
}  // namespace lum::test
