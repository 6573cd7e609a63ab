// The colour map: the EARTH picture, its palette of day colours and night
// twins, the header of palette indexes, drawing it one to one or stretched,
// and letting it all go.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/gdi/objects.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/memory/global_memory.h"
#include "platform/kernel/resources/modules.h"
#include "render/earth_image.h"
#include "render/outline_map.h"
#include "render/saver_globals.h"
#include "tests/support/res_image.h"

namespace lum::test {
namespace {

using platform::gdi::live_object_count;

// The static is filled once, on the first call, so the pointer stays valid for every test that
// registers the class again.
const WNDCLASS* PlainClass() {
  static WNDCLASS wc = [] {
    WNDCLASS c{};
    c.lpfnWndProc = DefWindowProc;
    c.lpszClassName = "MapTestsPlain";
    return c;
  }();
  return &wc;
}

// A true-colour (or other) screen with a plain full-screen window standing
// in for the saver window, and the program's picture.
class Earth : public ::testing::Test {
 protected:
  // Options is static because it runs while the fixture is still being built. The session exists
  // before SetUp creates the window and outlasts TearDown, which still needs it to give back the
  // DC.
  explicit Earth(int depth = 32) : session_(Options(depth)) {}
  static platform::headless::HeadlessOptions Options(int depth) {
    platform::headless::HeadlessOptions o;
    o.screen = {700, 400, depth};
    return o;
  }
  // The picture, the instance and the window are globals shared between tests, so each test starts
  // by releasing what is loaded and pointing SaverInstance back at the program, which the 4-bit
  // test replaces.
  void SetUp() override {
    ReleaseMapResources();
    SaverInstance = platform::program_instance();
    RegisterClass(PlainClass());
    SaverWindow = CreateWindow("MapTestsPlain", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, nullptr, nullptr,
                               SaverInstance, nullptr);
    ASSERT_NE(SaverWindow, nullptr);
    dc_ = GetDC(SaverWindow);
  }
  void TearDown() override {
    ReleaseDC(SaverWindow, dc_);
    ReleaseMapResources();
    SaverWindow = nullptr;
  }
  // The colour table starts biSize bytes after the start of the header. The pointer is good only
  // while the picture stays locked.
  const RGBQUAD* Colours(LPBITMAPINFOHEADER h) const {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(h) + h->biSize);
  }

  platform::headless::HeadlessSession session_;
  HDC dc_ = nullptr;
};

// Reads the palette back and compares it with the picture's own table. Asking for entry 246 must
// give 0, which shows that the palette ends at 245.
TEST_F(Earth, PaletteHoldsEachColourAtItsOwnIndex) {
  ASSERT_TRUE(LoadEarthImage());
  ASSERT_NE(EarthImage.palette, nullptr);
  PALETTEENTRY entries[246];
  ASSERT_EQ(GetPaletteEntries(EarthImage.palette, 0, 246, entries), 246u);
  EXPECT_EQ(GetPaletteEntries(EarthImage.palette, 246, 1, entries), 0u) << "246 entries";
  LPBITMAPINFOHEADER header = LockEarthImage();
  ASSERT_NE(header, nullptr);
  const RGBQUAD* colours = Colours(header);
  for (int k = 0; k < 246; ++k) {
    // Two runs of 117 colours are copied, the night twins at 0 to 116 and the day colours at 128
    // to 244. That leaves 117 to 127 and 245, twelve entries, to be black.
    const bool copied = k <= 116 || (k >= 128 && k <= 244);
    const PALETTEENTRY& e = entries[k];
    if (copied) {
      EXPECT_EQ(e.peRed, colours[k].rgbRed) << "entry " << k;
      EXPECT_EQ(e.peGreen, colours[k].rgbGreen) << "entry " << k;
      EXPECT_EQ(e.peBlue, colours[k].rgbBlue) << "entry " << k;
      // The flag asks for an entry of its own in the system palette, rather than a match with a
      // colour already there.
      EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE) << "entry " << k;
    } else {
      EXPECT_EQ(e.peRed | e.peGreen | e.peBlue | e.peFlags, 0) << "entry " << k << " is black with no flags";
    }
  }
  // The night twins: each channel of entry i is that of entry i + 128 halved.
  for (int i = 0; i < 116; ++i) {
    // The halves are cut down to whole numbers, so 255 by day becomes 127 by night.
    EXPECT_EQ(entries[i].peRed, entries[i + 128].peRed / 2) << i;
    EXPECT_EQ(entries[i].peGreen, entries[i + 128].peGreen / 2) << i;
    EXPECT_EQ(entries[i].peBlue, entries[i + 128].peBlue / 2) << i;
  }
  UnlockEarthImage();
}

// With DIB_PAL_COLORS the table after the header holds WORD indexes into the DC's selected palette
// instead of RGBQUADs. The separate copy costs one global block, which ReleaseIndexHeader must
// give back.
TEST_F(Earth, IndexHeaderNamesPaletteEntriesZeroTo245) {
  ASSERT_TRUE(LoadEarthImage());
  LPBITMAPINFOHEADER header = LockEarthImage();
  ASSERT_NE(header, nullptr);
  const std::size_t blocks = platform::live_global_blocks();
  // A value that is neither usage constant, so the check fails if MakeIndexHeader leaves it unset.
  UINT usage = 99;
  LPBITMAPINFO made = MakeIndexHeader(header, &usage);
  ASSERT_NE(reinterpret_cast<void*>(made), reinterpret_cast<void*>(header));
  EXPECT_EQ(usage, static_cast<UINT>(DIB_PAL_COLORS));
  EXPECT_EQ(made->bmiHeader.biClrUsed, 246u);
  EXPECT_EQ(made->bmiHeader.biClrImportant, 246u);
  EXPECT_EQ(made->bmiHeader.biWidth, 620);
  EXPECT_EQ(made->bmiHeader.biHeight, 310);
  EXPECT_EQ(made->bmiHeader.biBitCount, 8);
  // The index words follow the 40-byte BITMAPINFOHEADER. Each must equal its own position, so that
  // a pixel value selects the palette entry of the same number.
  const WORD* words = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(made) + 40);
  for (WORD i = 0; i < 246; ++i) ASSERT_EQ(words[i], i);
  EXPECT_EQ(platform::live_global_blocks(), blocks + 1);
  ReleaseIndexHeader();
  EXPECT_EQ(EarthImage.indexHeader, nullptr);
  EXPECT_EQ(platform::live_global_blocks(), blocks);
  EXPECT_EQ(header->biClrUsed, 0u) << "the picture's own header is untouched";
  UnlockEarthImage();
}

// Makes the index table fail in two ways, with no block to be had and with a block that cannot be
// locked. In both, the caller must get the picture's own header back with DIB_RGB_COLORS, and the
// second must not leave its block behind.
TEST_F(Earth, IndexHeaderFallsBackToThePicturesOwnColours) {
  ASSERT_TRUE(LoadEarthImage());
  LPBITMAPINFOHEADER header = LockEarthImage();
  ASSERT_NE(header, nullptr);
  for (const char* fault : {"allocation", "lock"}) {
    platform::ScopedKernelFaults faults;
    if (std::strcmp(fault, "allocation") == 0) {
      platform::fail_global_allocations_after(0);
    } else {
      platform::fail_global_locks(true);
    }
    const std::size_t blocks = platform::live_global_blocks();
    UINT usage = 99;
    LPBITMAPINFO made = MakeIndexHeader(header, &usage);
    EXPECT_EQ(reinterpret_cast<void*>(made), reinterpret_cast<void*>(header)) << fault;
    EXPECT_EQ(usage, static_cast<UINT>(DIB_RGB_COLORS)) << fault;
    EXPECT_EQ(EarthImage.indexHeader, nullptr) << fault;
    EXPECT_EQ(platform::live_global_blocks(), blocks) << fault << ": nothing is kept";
  }
  // Drawn all the same, with its own colours.
  {
    platform::ScopedKernelFaults faults;
    platform::fail_global_allocations_after(0);
    // The size passed is one more than the distance between the edges: 330 - 10 + 1 = 321 and 180
    // - 20 + 1 = 161.
    DrawEarthImage(dc_, MapPlacement{10, 20, 330, 180}, 321, 161);
  }
  const auto rgb = platform::gdi::screen_rgb();
  int drawn = 0;
  // Row 100 crosses the map, which spans rows 20 to 180. Of its 321 pixels up to 20 may be black,
  // since the picture may have black pixels of its own.
  for (int x = 10; x < 331; ++x) drawn += (rgb[static_cast<std::size_t>(100 * 700 + x)] & 0xFFFFFF) != 0;
  EXPECT_GT(drawn, 300) << "the picture is on the screen";
}

// The screen's colour at a point, against the picture's own colour of
// image pixel (x, y) (0, 0 at the top left).
std::uint32_t PictureColour(LPBITMAPINFOHEADER h, int x, int y) {
  const BYTE* pixels = EarthPixels(h);
  // The rows are stored bottom up, so the top row, y = 0, is row 309 in memory and starts at byte
  // 309 * 620 = 191580. A row of 620 bytes is already a multiple of four and has no padding.
  const BYTE index = pixels[static_cast<std::size_t>(h->biHeight - 1 - y) * 620 + static_cast<std::size_t>(x)];
  const RGBQUAD& q = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(h) + h->biSize)[index];
  return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
}

TEST_F(Earth, ExactlyThePicturesSizeIsCopiedOneToOneEveryOtherIsStretchedOnePixelLarger) {
  ASSERT_TRUE(LoadEarthImage());
  struct Case {
    MapPlacement at;
    bool oneToOne;
  };
  // The screen is not cleared between cases, so the points that must be black have to lie outside
  // everything drawn earlier. The last case meets this by starting at (5, 10): its points (625,
  // 15) and (10, 320) lie above and to the left of the earlier maps. The third case is one pixel
  // too wide, which is enough to need the stretch.
  const Case cases[] = {{{30, 40, 650, 350}, true}, {{30, 40, 350, 200}, false}, {{30, 40, 651, 350}, false},
                        {{5, 10, 625, 320}, true}};
  for (const Case& c : cases) {
    const SHORT w1 = static_cast<SHORT>(c.at.right - c.at.left + 1);
    const SHORT h1 = static_cast<SHORT>(c.at.bottom - c.at.top + 1);
    LPBITMAPINFOHEADER header = LockEarthImage();
    ASSERT_NE(header, nullptr);
    DrawEarthImage(dc_, c.at, w1, h1);
    EXPECT_EQ(EarthImage.locked, nullptr) << "drawing unlocks it";
    // Drawing gave up the lock, so the header must be locked again before PictureColour reads
    // through it.
    header = LockEarthImage();
    const auto rgb = platform::gdi::screen_rgb();
    auto at = [&](int x, int y) { return rgb[static_cast<std::size_t>(y * 700 + x)] & 0xFFFFFF; };
    const std::string name = std::to_string(w1 - 1) + " by " + std::to_string(h1 - 1);
    // The last column and row of the placement's W1 by H1 rectangle.
    EXPECT_EQ(at(c.at.right, c.at.top + 5) == 0 && at(c.at.left + 5, c.at.bottom) == 0, c.oneToOne)
        << name << ": the one-pixel margin is drawn only by the stretch";
    EXPECT_EQ(at(c.at.left - 1, c.at.top + 5), 0u) << name;
    if (c.oneToOne) {
      int same = 0, checked = 0;
      // Steps of 11 and 13 sample 29 rows by 48 columns, 1392 points, which would show a shift or
      // a flipped picture without comparing all 192200 pixels.
      for (int y = 0; y < 310; y += 11) {
        for (int x = 0; x < 620; x += 13) {
          ++checked;
          same += at(c.at.left + x, c.at.top + y) == PictureColour(header, x, y);
        }
      }
      EXPECT_EQ(same, checked) << name << ": pixel for pixel";
    }
    UnlockEarthImage();
  }
}

TEST_F(Earth, ASecondLoadBuildsNothing) {
  ASSERT_TRUE(LoadEarthImage());
  const EarthImageState first = EarthImage;
  // Counted after the first load, so anything the second one creates or leaks shows as a
  // difference.
  const int objects = live_object_count();
  const std::size_t blocks = platform::live_global_blocks();
  ASSERT_TRUE(LoadEarthImage());
  EXPECT_EQ(EarthImage.resource, first.resource);
  EXPECT_EQ(EarthImage.palette, first.palette);
  EXPECT_EQ(EarthImage.width, 620);
  EXPECT_EQ(EarthImage.height, 310);
  EXPECT_EQ(live_object_count(), objects);
  EXPECT_EQ(platform::live_global_blocks(), blocks);
}

// The first half releases with nothing loaded, as SetUp has already let the map go. The second
// fills both the picture's state and the cached outline, and the counts must return to where they
// began.
TEST_F(Earth, ReleaseLetsEverythingGoAndWithNothingLoadedDoesNothing) {
  const int objects = live_object_count();
  const std::size_t blocks = platform::live_global_blocks();
  ReleaseMapResources();
  EXPECT_EQ(live_object_count(), objects);
  EXPECT_EQ(platform::live_global_blocks(), blocks);
  EXPECT_EQ(EarthImage.resource, nullptr);
  EXPECT_EQ(EarthImage.palette, nullptr);
  EXPECT_EQ(CachedOutlineImage, nullptr);

  ASSERT_TRUE(LoadEarthImage());
  CachedOutlineImage = CreateCompatibleBitmap(dc_, 10, 10);
  // The two new objects are the palette made by the load and the bitmap made here.
  EXPECT_EQ(live_object_count(), objects + 2);
  ReleaseMapResources();
  EXPECT_EQ(live_object_count(), objects);
  EXPECT_EQ(platform::live_global_blocks(), blocks);
  EXPECT_EQ(EarthImage.resource, nullptr);
  EXPECT_EQ(EarthImage.palette, nullptr);
  EXPECT_EQ(CachedOutlineImage, nullptr);
}

TEST_F(Earth, APictureLaidOutOtherwiseIsRefusedAndLetGo) {
  // An EARTH of 4 bits per pixel cannot be marked bit by bit.
  std::vector<std::byte> dib(40 + 64 + 8 * 4);
  const BITMAPINFOHEADER h{40, 8, 4, 1, 4, BI_RGB, 0, 0, 0, 0, 0};
  // Only the header is filled in. The 16 colours and the pixels stay zero, since the refusal must
  // come from the layout alone.
  std::memcpy(dib.data(), &h, sizeof h);
  ResImage image;
  image.entry(2, "earth", dib);
  // The load looks in SaverInstance, so this puts the 4-bit picture in place of the program's own.
  // The image goes out of scope before TearDown runs, so a refused load must not keep hold of it.
  SaverInstance = image.register_as("maptests-earth-4bit");
  EXPECT_FALSE(LoadEarthImage());
  EXPECT_EQ(EarthImage.resource, nullptr);
  EXPECT_EQ(EarthImage.palette, nullptr);
}

}  // namespace
}  // namespace lum::test
