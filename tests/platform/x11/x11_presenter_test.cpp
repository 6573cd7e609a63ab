// The screen shown in an X window through the band: every pixel where it
// belongs, however many bands a rectangle takes, scaled or not, through
// shared memory or plain requests; only the rectangles asked for change.
// Each test starts its own Xvfb and is skipped when there is none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/surface_image.h"
#include "platform/gdi/surface.h"
#include "platform/x11/x11_presenter.h"
#include "tests/platform/x11/x_test_server.h"

// Last: Xlib's macros collide with the platform's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lum::test {
namespace {

using platform::gdi::Surface;
using platform::x11::BandOptions;
using platform::x11::PixelLayout;
using platform::x11::X11Presenter;

TEST(PixelLayout, PlacesEachChannelUnderItsMask) {
  struct Case {
    const char* name;
    PixelLayout layout;
    std::uint32_t colour, expected;
  };
  const Case cases[] = {
      {"0x00RRGGBB", {0xFF0000, 0xFF00, 0xFF}, 0x123456, 0x123456},
      {"0x00BBGGRR", {0xFF, 0xFF00, 0xFF0000}, 0x123456, 0x563412},
      {"5-6-5 white", {0xF800, 0x7E0, 0x1F}, 0xFFFFFF, 0xFFFF},
      {"5-6-5 keeps the top bits", {0xF800, 0x7E0, 0x1F}, 0x87C3E1, (0x10u << 11) | (0x30u << 5) | 0x1Cu},
      {"10-10-10", {0x3FF00000, 0xFFC00, 0x3FF}, 0xFF0001, (0x3FCu << 20) | 0x4u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.layout.pixel_of(c.colour), c.expected) << c.name << ": colour " << std::hex << c.colour;
  EXPECT_TRUE(PixelLayout{}.is_plain());
  EXPECT_FALSE((PixelLayout{0xFF, 0xFF00, 0xFF0000}.is_plain()));
}

// The test's own Xvfb (x_test_server.h) and one connection to it.
class XServer {
 public:
  Display* display() const { return connection_.display; }
  std::string complaint() const {
    return server_.running() ? "no connection to " + server_.name() : server_.complaint();
  }

 private:
  XTestServer server_;
  Connection connection_{server_};
};

class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.display() == nullptr) GTEST_SKIP() << "Xvfb cannot be started: " << server_.complaint();
    Display* d = server_.display();
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, kWidth, kHeight, 0, 0, 0);
    XSelectInput(d, window_, StructureNotifyMask);
    XMapWindow(d, window_);
    XEvent e;
    do XNextEvent(d, &e);
    while (e.type != MapNotify);
  }

  // The window's pixels as 0x00RRGGBB (Xvfb's visual is plain).
  std::vector<std::uint32_t> window_pixels() {
    Display* d = server_.display();
    XSync(d, False);
    XImage* image = XGetImage(d, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
  }

  static constexpr int kWidth = 200;
  static constexpr int kHeight = 120;
  XServer server_;
  Window window_ = 0;
};

// A colour for every logical pixel, so a misplaced one shows.
Surface patterned(int width, int height) {
  Surface s(width, height, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.set(x, y, std::uint32_t(x * 0x010305 + y * 0x070100 + 0x102030) & 0xFFFFFF);
  return s;
}

TEST_F(PresenterTest, EveryPixelLandsWhereItBelongsAcrossBands) {
  struct Case {
    const char* name;
    int scale;
    BandOptions band;
  };
  const Case cases[] = {
      {"one band, shared", 1, {}},
      {"one band, plain", 1, {128 * 1024, false}},
      {"seven rows a band, shared", 1, {kWidth * 7, true}},
      {"seven rows a band, plain", 1, {kWidth * 7, false}},
      {"scale 2, three rows a band", 2, {kWidth * 6, true}},
      {"scale 2, a band smaller than a row", 2, {50, true}},
      {"scale 3 (the last column and row cut)", 3, {kWidth * 9, false}},
  };
  for (const Case& c : cases) {
    const Surface screen = patterned(kWidth / c.scale, kHeight / c.scale);
    std::string error;
    auto presenter = X11Presenter::open(server_.display(), window_, kWidth, c.scale, error, c.band);
    ASSERT_TRUE(presenter) << c.name << ": " << error;
    EXPECT_GE(presenter->band_rows(), c.scale) << c.name;
    EXPECT_EQ(presenter->band_rows() % c.scale, 0) << c.name;
    if (!c.band.shared_memory) {
      EXPECT_FALSE(presenter->uses_shared_memory()) << c.name;
    }
    const RECT whole{0, 0, screen.width(), screen.height()};
    presenter->show(platform::gdi::image_of(screen, {}), std::span<const RECT>(&whole, 1));
    const std::vector<std::uint32_t> shown = window_pixels();
    int wrong = 0;
    for (int y = 0; y < screen.height() * c.scale; ++y)
      for (int x = 0; x < screen.width() * c.scale; ++x) {
        const std::uint32_t expected = screen.get(x / c.scale, y / c.scale);
        const std::uint32_t actual = shown[std::size_t(y * kWidth + x)];
        if (actual != expected && wrong++ < 3)
          ADD_FAILURE() << c.name << ": physical (" << x << ", " << y << ") is " << std::hex << actual
                        << ", expected " << expected;
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(PresenterTest, OnlyTheRectanglesAskedForChangeAndIndexesGoThroughTheLookup) {
  Surface screen(kWidth, kHeight, 4);
  const std::vector<std::uint32_t> lookup = platform::gdi::colour_lookup(screen);
  std::string error;
  auto presenter = X11Presenter::open(server_.display(), window_, kWidth, 1, error, {kWidth * 4, true});
  ASSERT_TRUE(presenter) << error;
  const RECT whole{0, 0, kWidth, kHeight};
  presenter->show(platform::gdi::image_of(screen, lookup), std::span<const RECT>(&whole, 1));  // all black
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) screen.set(x, y, 15);  // white everywhere
  const RECT changed[] = {{10, 5, 30, 20}, {150, 100, 260, 130}};  // the second runs off the screen
  presenter->show(platform::gdi::image_of(screen, lookup), changed);
  const std::vector<std::uint32_t> shown = window_pixels();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = (x >= 10 && x < 30 && y >= 5 && y < 20) || (x >= 150 && y >= 100);
      const std::uint32_t expected = inside ? 0xFFFFFF : 0;
      if (shown[std::size_t(y * kWidth + x)] != expected) {
        FAIL() << "(" << x << ", " << y << ") is " << std::hex << shown[std::size_t(y * kWidth + x)] << ", expected "
               << expected;
      }
    }
}

// A rectangle narrower than the window fills the band at its own width:
// several puts here, each of the rectangle's rows where it belongs, and
// nothing beside it.
TEST_F(PresenterTest, NarrowAreasTakeTheBandAtTheirOwnWidth) {
  Surface black(kWidth, kHeight, 32);
  const Surface screen = patterned(kWidth, kHeight);
  std::string error;
  auto presenter = X11Presenter::open(server_.display(), window_, kWidth, 1, error, {kWidth * 7, true});
  ASSERT_TRUE(presenter) << error;
  const RECT whole{0, 0, kWidth, kHeight};
  presenter->show(platform::gdi::image_of(black, {}), std::span<const RECT>(&whole, 1));
  const RECT areas[] = {{20, 0, 60, 120}, {100, 10, 190, 110}, {5, 5, 15, 12}};
  presenter->show(platform::gdi::image_of(screen, {}), areas);
  const std::vector<std::uint32_t> shown = window_pixels();
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool inside = false;
      for (const RECT& r : areas) inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
      const std::uint32_t expected = inside ? screen.get(x, y) : 0;
      const std::uint32_t actual = shown[std::size_t(y * kWidth + x)];
      if (actual != expected && wrong++ < 3)
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << actual << ", expected " << expected;
    }
  EXPECT_EQ(wrong, 0);
}

// Neither a put through the shared band nor a small one in the request
// asks the server for an event, which would wake the saver once more after
// each second's line.
TEST_F(PresenterTest, ShowingBringsNoEventBack) {
  const Surface screen = patterned(kWidth, kHeight);
  std::string error;
  auto presenter = X11Presenter::open(server_.display(), window_, kWidth, 1, error, {kWidth * 100, true});
  ASSERT_TRUE(presenter) << error;
  const RECT areas[] = {{0, 0, kWidth, kHeight}, {5, 5, 15, 12}, {0, 0, kWidth, kHeight}};
  presenter->show(platform::gdi::image_of(screen, {}), areas);
  XSync(server_.display(), False);
  EXPECT_EQ(XPending(server_.display()), 0) << "events came back, shared memory " << presenter->uses_shared_memory();
}

}  // namespace
}  // namespace lum::test
