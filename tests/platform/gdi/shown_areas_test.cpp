// What goes to the backend when an area is drawn again as it was drawn
// before: only its pixels that changed, and the whole of it whenever the
// backend may show something other than what was last handed over.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gdi_fixture.h"
#include "platform/backend/backend.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/shown_areas.h"

namespace {

using lum::platform::gdi::ShownAreas;
using lum::platform::gdi::Surface;

std::string text(const std::vector<RECT>& rects) {
  std::string out;
  for (const RECT& r : rects) {
    out += "[" + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom) + "]";
  }
  return out.empty() ? "nothing" : out;
}

TEST(ShownAreas, AnAreaShownAgainGoesOutTrimmedToWhatChanged) {
  for (int bits : {8, 32}) {
    SCOPED_TRACE(bits);
    Surface screen(100, 50, bits);
    ShownAreas shown;
    const RECT line{10, 20, 80, 33};
    EXPECT_EQ(text(shown.trim(screen, {line})), text({line})) << "the first showing";
    EXPECT_EQ(text(shown.trim(screen, {line})), "nothing") << "nothing changed";
    screen.set(70, 25, 1);
    screen.set(74, 30, 1);
    EXPECT_EQ(text(shown.trim(screen, {line})), text({RECT{70, 25, 75, 31}})) << "two pixels changed";
    screen.set(70, 25, 0);
    EXPECT_EQ(text(shown.trim(screen, {line})), text({RECT{70, 25, 71, 26}})) << "one changed back";
  }
}

TEST(ShownAreas, WhatMayStandOtherwiseOnTheScreenGoesOutWhole) {
  Surface screen(300, 300, 8);
  const RECT line{10, 20, 80, 33};
  const RECT other{0, 0, 20, 20};
  struct Case {
    const char* name;
    std::vector<RECT> between;  // shown between two showings of the line
    bool forget;
  };
  const Case cases[] = {
      {"a larger area over the line was shown", {RECT{0, 0, 300, 300}}, false},
      {"a small area over part of it was shown", {RECT{75, 30, 90, 40}}, false},
      {"the memory was told to forget", {}, true},
  };
  for (const Case& c : cases) {
    ShownAreas shown;
    shown.trim(screen, {line});
    if (!c.between.empty()) shown.trim(screen, c.between);
    if (c.forget) shown.forget();
    EXPECT_EQ(text(shown.trim(screen, {line})), text({line})) << c.name;
  }
  ShownAreas shown;
  shown.trim(screen, {line});
  shown.trim(screen, {other});
  EXPECT_EQ(text(shown.trim(screen, {line})), "nothing") << "an area beside the line leaves it remembered";
  const RECT large{0, 0, 300, 250};
  shown.trim(screen, {large});
  EXPECT_EQ(text(shown.trim(screen, {large})), text({large})) << "an area of 75,000 pixels is never remembered";
}

// A backend that keeps what it was handed, and shows its screen again of
// its own accord when asked (as when its window is uncovered).
class Recording : public lum::platform::Backend {
 public:
  lum::platform::ScreenFormat screen_format() override { return {200, 100, 8}; }
  void present(const lum::platform::ScreenImage&, std::span<const RECT> changed) override {
    handed.assign(changed.begin(), changed.end());
  }
  void uncover() { present(shown_screen(), {}); }
  std::vector<RECT> handed;
};

TEST(ShownAreas, AScreenTheBackendShowedAgainIsShownWholeThereNextTime) {
  auto owned = std::make_unique<Recording>();
  Recording& backend = *owned;
  auto previous = lum::platform::install_backend(std::move(owned));
  lum::platform::gdi::ensure_screen();
  gdi_test::Screen screen(200, 100, gdi_test::ScreenDepth::Palette);
  lum::platform::gdi::present_changes();
  const RECT line{10, 20, 80, 33};
  const auto draw = [&](HBRUSH brush) {
    FillRect(screen.dc, &line, brush);
    lum::platform::gdi::present_changes();

  };
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  draw(white);  // goes out with the new screen as a whole
  draw(white);  // the line's first showing of its own
  backend.handed.clear();
  draw(white);
  EXPECT_EQ(text(backend.handed), "nothing") << "the line drawn again as it was";
  // Drawn black and, before it is handed over, shown by the backend as it
  // is; then drawn white again: the window shows black there, so all of it
  // must go, though white is what was handed over last.
  FillRect(screen.dc, &line, black);
  backend.uncover();
  backend.handed.clear();
  draw(white);
  EXPECT_EQ(text(backend.handed), text({line})) << "after the backend showed the screen of its own accord";
  lum::platform::install_backend(std::move(previous));
}

}  // namespace
