// The screen's pictures: an indexed PNG of the screen's own depth on 1-, 4-
// and 8-bit screens, RGB on 32-bit ones, and every pixel decoding to the
// colour the screen shows. The decoding is done by a second program
// (ImageMagick), so the files are checked by a reader other than our own
// writer's library.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/system_palette.h"
#include "platform/headless/png_writer.h"
#include "tests/support/temp_dir.h"

namespace lum::test {
namespace {

namespace gdi = platform::gdi;

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PipeCloser {
  void operator()(std::FILE* f) const { pclose(f); }
};

// The picture as ImageMagick decodes it: R, G, B bytes a pixel, rows from
// the top; empty when it cannot be read.
std::vector<std::uint8_t> decode_elsewhere(const std::string& path) {
  const std::string command = "convert 'png:" + path + "' -depth 8 rgb:- 2>/dev/null";
  std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) return {};
  std::vector<std::uint8_t> out;
  std::array<char, 65536> chunk{};
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;)
    out.insert(out.end(), chunk.data(), chunk.data() + n);
  return out;
}

bool have_decoder() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

// Gives the 8-bit system palette colours of its own in the slots between
// the static ones, so that wrong indexes show as wrong colours.
void fill_system_palette() {
  for (int i = 0; i < 236; ++i)
    gdi::system_palette().take_free_slot(gdi::Rgb(std::uint32_t(i) * 0x010307u + 0x204060u) & 0xFFFFFFu);
}

// Every value the screen can hold, in a pattern that changes along rows
// and down columns.
void paint_every_value(int width, int height) {
  gdi::Surface& s = gdi::screen();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = std::uint32_t(x) * 7u + std::uint32_t(y) * 131u;
      s.set(x, y, s.is_wide() ? v * 0x9E3779u : v);
    }
}

struct PictureCase {
  const char* name;
  int depth;
  int width;
  int height;
  int png_bit_depth;
  int png_colour_type;  // 3 palette, 2 RGB
};

class ScreenPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ScreenPicture, IsOfTheScreensKindAndDecodesToItsColours) {
  const PictureCase& c = GetParam();
  ASSERT_TRUE(have_decoder()) << "ImageMagick's convert is needed (tools/install-deps.sh build)";
  gdi::create_screen(c.width, c.height, gdi::ScreenDepth(c.depth));
  if (c.depth == 8) fill_system_palette();
  paint_every_value(c.width, c.height);
  TempDir dir;
  const std::string path = dir.file("screen.png");
  ASSERT_TRUE(platform::headless::write_screen_png(path)) << c.name;

  const std::vector<std::uint8_t> file = read_bytes(path);
  ASSERT_GE(file.size(), 26u) << c.name;
  EXPECT_EQ(int(file[24]), c.png_bit_depth) << c.name << ": bit depth";
  EXPECT_EQ(int(file[25]), c.png_colour_type) << c.name << ": colour type";

  const std::vector<std::uint32_t> want = gdi::screen_rgb();
  const std::vector<std::uint8_t> got = decode_elsewhere(path);
  ASSERT_EQ(got.size(), want.size() * 3) << c.name << ": decoded size";
  int wrong = 0;
  for (std::size_t i = 0; i < want.size() && wrong < 5; ++i) {
    const std::uint32_t colour = std::uint32_t(got[i * 3]) << 16 | std::uint32_t(got[i * 3 + 1]) << 8 | got[i * 3 + 2];
    if (colour == (want[i] & 0xFFFFFFu)) continue;
    ++wrong;
    ADD_FAILURE() << c.name << ": pixel " << i % std::size_t(c.width) << "," << i / std::size_t(c.width)
                  << " expected " << std::hex << (want[i] & 0xFFFFFFu) << " actual " << colour;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenPicture,
    ::testing::Values(PictureCase{"monochrome", 1, 67, 41, 1, 3}, PictureCase{"monochrome one pixel", 1, 1, 1, 1, 3},
                      PictureCase{"16 colours", 4, 67, 41, 4, 3}, PictureCase{"16 colours odd width", 4, 3, 5, 4, 3},
                      PictureCase{"256 colours", 8, 300, 200, 8, 3},
                      PictureCase{"true colour", 32, 300, 200, 8, 2}),
    [](const auto& info) { return "depth" + std::to_string(info.param.depth) + "_" + std::to_string(info.index); });

TEST(ScreenPicture, RefusesAPlaceItCannotWriteAndLeavesNothing) {
  gdi::create_screen(8, 8, gdi::ScreenDepth::Palette);
  TempDir dir;
  EXPECT_FALSE(platform::headless::write_screen_png(dir.file("missing-folder/screen.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing-folder")));
}

}  // namespace
}  // namespace lum::test
