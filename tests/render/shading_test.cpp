// Day and night laid over the map: bit 7 of the colour picture's pixels, and
// inverted spans on the outline map.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "render/saver_globals.h"
#include "render/shading.h"

namespace lum::test {
namespace {

const SHORT kWidth = 620;
const SHORT kHeight = 310;

// A bottom-up 620 by 310 picture of indexes 128 to 243, every pixel day.
std::vector<BYTE> DayPicture() {
  std::vector<BYTE> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  // Starting with bit 7 set means that night pixels have to be cleared, not just left alone, and
  // the varying low bits show up damage to the colour index.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(128 + i % 116);
  return pixels;
}

TEST(MarkDayAndNight, SetsBitSevenOnTheLitSpanOnly) {
  struct Case {
    const char* name;
    SHORT noon;
    SHORT entry;
    std::set<int> day;  // columns of image row 0 that are day
  };
  std::set<int> all;
  for (int x = 0; x < kWidth; ++x) all.insert(x);
  // The lit span starts half the entry before noon and covers one column more than the entry, on a
  // ring of 620. Noon 0 with entry 10 starts at -5, which is 615, and its 11 columns end at 5.
  // Entry 0 therefore still lights the noon column, and a negative entry lights nothing.
  const Case cases[] = {
      {"noon 0, entry 10 wraps", 0, 10, {615, 616, 617, 618, 619, 0, 1, 2, 3, 4, 5}},
      {"noon 310, entry 4", 310, 4, {308, 309, 310, 311, 312}},
      {"noon 619, entry 2", 619, 2, {618, 619, 0}},
      {"entry 0 is one pixel", 100, 0, {100}},
      {"entry 620 is the whole row", 0, 620, all},
      {"entry 620 at another noon", 457, 620, all},
      {"entry -1 is night", 200, -1, {}},
      {"entry -7 is night", 200, -7, {}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> pixels = DayPicture();
    const std::vector<BYTE> stored = pixels;
    // The other rows are whole day, so a night entry that was applied to the wrong image row would
    // be seen in the check on row 309.
    std::vector<SHORT> table(kHeight, 620);
    table[0] = c.entry;
    MarkDayAndNight(pixels.data(), kWidth, kHeight, table.data(), c.noon);
    // Image row 0 is the last row stored.
    const std::size_t row0 = static_cast<std::size_t>(kHeight - 1) * kWidth;
    std::set<int> day;
    for (int x = 0; x < kWidth; ++x) {
      const BYTE p = pixels[row0 + static_cast<std::size_t>(x)];
      if (p & 0x80) day.insert(x);
      EXPECT_EQ(p & 0x7F, stored[row0 + static_cast<std::size_t>(x)] & 0x7F) << c.name << ": only bit 7 changes";
    }
    EXPECT_EQ(day, c.day) << c.name;
    // The row stored first is image row 309, whole day by its entry.
    for (int x = 0; x < kWidth; x += 37) EXPECT_NE(pixels[static_cast<std::size_t>(x)] & 0x80, 0) << c.name;
  }
}

TEST(MarkDayAndNight, WithoutATableEveryPixelIsNight) {
  std::vector<BYTE> pixels = DayPicture();
  MarkDayAndNight(pixels.data(), kWidth, kHeight, nullptr, 310);
  // A value below 128 has bit 7 clear, which is how night is marked.
  for (BYTE p : pixels) ASSERT_LT(p, 128);
}

// An outline map's rows on a true-colour screen, black before the shading.
class Spans : public ::testing::Test {
 protected:
  Spans() : session_(Options()) {}
  static platform::headless::HeadlessOptions Options() {
    platform::headless::HeadlessOptions o;
    o.screen = {400, 100, 32};
    return o;
  }
  void SetUp() override { dc_ = GetDC(nullptr); }
  void TearDown() override { ReleaseDC(nullptr, dc_); }
  // Columns of grid row `row` (map at left 10, top 20) that are white.
  std::set<int> Inverted(int row, int w1) const {
    const auto rgb = platform::gdi::screen_rgb();
    std::set<int> out;
    for (int x = 0; x < 400; ++x) {
      if ((rgb[static_cast<std::size_t>((20 + row) * 400 + x)] & 0xFFFFFF) == 0xFFFFFFu) out.insert(x - 10);
    }
    // The set is ordered, so its first and last members are the outermost columns and checking
    // those two covers the rest.
    EXPECT_TRUE(out.empty() || (*out.begin() >= 0 && *out.rbegin() < w1)) << "nothing beside the map";
    return out;
  }
  std::set<int> Range(int from, int to) const {
    std::set<int> s;
    for (int x = from; x <= to; ++x) s.insert(x);
    return s;
  }

  platform::headless::HeadlessSession session_;
  HDC dc_ = nullptr;
};

TEST_F(Spans, InvertSpanWrapsOnTheRingAndStaysOnTheImage) {
  struct Case {
    const char* name;
    SHORT start, length;
    std::set<int> inverted;
  };
  std::set<int> wrapped = Range(316, 319);
  for (int x = 0; x <= 4; ++x) wrapped.insert(x);
  // The ring has 321 columns but the image only 320, so column 320 is counted in a span and never
  // seen. Start 316 with length 10 covers 316 to 320 and then 0 to 4, of which 316 to 319 and 0 to
  // 4 show. Start 421 is 421 - 321 = 100.
  const Case cases[] = {
      {"W1 321, noon 0, entry 10: start 316", 316, 10, wrapped},
      {"inside the row", 100, 10, Range(100, 109)},
      {"start past W1 is taken on the ring", 321 + 100, 10, Range(100, 109)},
      {"reaching exactly the grid's last column", 311, 10, Range(311, 319)},
      {"a whole row from column 0", 0, 321, Range(0, 319)},
      {"a whole row from column 160", 160, 321, Range(0, 319)},
  };
  // InvertSpan takes no grid width as an argument, so the ring's length is set through this global
  // beforehand.
  ShadingColumns = 321;
  for (const Case& c : cases) {
    RECT all{0, 0, 400, 100};
    // The screen goes back to black for each case, since inverting a pixel a second time would
    // undo the first.
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InvertSpan(dc_, 10, 20, 3, c.start, c.length);
    EXPECT_EQ(Inverted(3, 321), c.inverted) << c.name;
    EXPECT_TRUE(Inverted(2, 321).empty() && Inverted(4, 321).empty()) << c.name << ": one line only";
  }
}

// Every row of a 320 by 10 map (noon column 100), the first and the last
// of the image among them: a row left out or one too many shows here.
TEST_F(Spans, OutlineShadingInvertsTheLitSpanOfEveryImageRow) {
  DisplayClass = 16;
  const SHORT w1 = 321, h1 = 11;
  struct Row {
    const char* name;
    SHORT entry;
    std::set<int> inverted;
  };
  std::set<int> wrapped = Range(296, 319);
  for (int x = 0; x <= 224; ++x) wrapped.insert(x);
  // Here a span has exactly as many columns as its entry, unlike on the colour picture, where it
  // has one more. With noon at 100, entry 10 starts at 100 - 5 = 95 and ends at 104. Entry 250
  // starts at 100 - 125 = -25, which is 296 on the ring, and runs through 320 and on from 0 to
  // 224.
  const Row rows[] = {
      {"the first row, centred on the noon column", 10, Range(95, 104)},
      {"a narrow span", 4, Range(98, 101)},
      {"a night row is left alone", -1, {}},
      {"a span again", 10, Range(95, 104)},
      {"entry 0 inverts nothing", 0, {}},
      {"a whole-day row covers the image", 321, Range(0, 319)},
      {"an entry below -1 is night", -7, {}},
      {"a span from column 0", 200, Range(0, 199)},
      {"a span wrapping at the right edge", 250, wrapped},
      {"the image's last row, whole day (polar day in the south)", 321, Range(0, 319)},
      {"the grid's last row lies below the image", 10, {}},
  };
  static_assert(sizeof rows / sizeof rows[0] == 11, "one case for each grid row");
  std::vector<SHORT> table;
  for (const Row& r : rows) table.push_back(r.entry);
  RECT all{0, 0, 400, 100};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The placement is 10 pixels high, from 20 to 30, while the grid has 11 rows. The table needs an
  // entry for the eleventh as well, although that row falls below the image.
  RenderShading(dc_, MapPlacement{10, 20, 330, 30}, table.data(), 100, w1, h1);
  for (int i = 0; i < h1; ++i) {
    EXPECT_EQ(Inverted(i, w1), rows[i].inverted) << "row " << i << " (entry " << rows[i].entry << "): " << rows[i].name;
  }
  // The spans of the first call are wiped, so that white found afterwards can only come from the
  // call without a table.
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RenderShading(dc_, MapPlacement{10, 20, 330, 30}, nullptr, 100, w1, h1);
  for (int i = 0; i < h1; ++i) EXPECT_TRUE(Inverted(i, w1).empty()) << "row " << i << ": without a table nothing is inverted";
  DisplayClass = 0;
}

}  // namespace
}  // namespace lum::test
