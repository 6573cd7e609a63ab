#include "platform/gdi/screen.h"

#include <algorithm>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/gdi/display_surface.h"
#include "platform/gdi/rect_math.h"
#include "platform/gdi/shown_areas.h"
#include "platform/gdi/surface_image.h"
#include "platform/gdi/system_palette.h"

namespace lum::platform::gdi {

namespace {

// The screen's depth and the system palette's changes() a colour lookup
// was made for: the same key, the same colours.
struct ColoursKey {
  int bits = 0;
  std::uint64_t palette_changes = 0;
  bool operator==(const ColoursKey&) const = default;
};

struct ScreenState {
  Surface surface{1024, 768, 8};
  std::vector<RECT> changed;
  std::vector<std::uint32_t> shown_colours;  // of the screen last handed to the backend, kept until the next
  std::vector<std::uint32_t> colours_now;    // the screen's colours at this showing (its room reused)
  std::optional<ColoursKey> shown_key;       // what shown_colours were looked up from
  std::optional<std::uint64_t> made_for;     // the backend_installs() the screen was made for
  ShownAreas shown_areas;                    // what the small areas last handed over held
  std::uint64_t shown_again = 0;             // the backend's times_shown_again() at the last showing
  std::uint64_t changes = 0;                 // screen_changes()
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

// Past this many separate rectangles the record becomes their bounding box:
// a frame of many small changes is shown as one.
constexpr std::size_t kMaxChangedRects = 64;

bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

Surface& screen() { return state().surface; }
bool is_screen(const Surface& surface) { return &surface == &state().surface; }

void note_screen_changed(const RECT& r) {
  if (rect_empty(r)) return;
  ++state().changes;
  auto& changed = state().changed;
  for (const RECT& old : changed) {
    if (inside(r, old)) return;
  }
  changed.push_back(r);
  if (changed.size() > kMaxChangedRects) changed = {bounding_box(changed)};
}

std::uint64_t screen_changes() { return state().changes; }

void create_screen(int width, int height, ScreenDepth depth) {
  ++state().changes;
  state().surface = Surface(std::max(width, 1), std::max(height, 1), int(depth));
  system_palette().reset();
  state().changed = {RECT{0, 0, state().surface.width(), state().surface.height()}};
  state().shown_areas.forget();
}

void ensure_screen() {
  const std::uint64_t installed = backend_installs();
  if (state().made_for == installed) return;
  state().made_for = installed;
  const ScreenFormat f = current_backend().screen_format();
  create_screen(f.width, f.height, static_cast<ScreenDepth>(f.bits_per_pixel));
}

int screen_width() { return state().surface.width(); }
int screen_height() { return state().surface.height(); }

std::vector<std::uint32_t> screen_rgb() {
  const Surface& s = state().surface;
  std::vector<std::uint32_t> out(std::size_t(s.width()) * std::size_t(s.height()));
  if (s.bits() == 32) {
    for (int y = 0; y < s.height(); ++y) std::copy_n(s.row32(y), s.width(), out.data() + std::size_t(y) * std::size_t(s.width()));
    return out;
  }
  // One lookup per possible index rather than per pixel.
  const std::vector<std::uint32_t> lookup = colour_lookup(s);
  std::size_t i = 0;
  for (int y = 0; y < s.height(); ++y) {
    const std::uint8_t* row = s.row8(y);
    for (int x = 0; x < s.width(); ++x) out[i++] = lookup[row[x]];
  }
  return out;
}

std::vector<RECT> take_changed_rects() {
  std::vector<RECT> out;
  out.swap(state().changed);
  return out;
}

void present_changes() {
  std::vector<RECT> changed = take_changed_rects();
  if (changed.empty()) return;
  ScreenState& s = state();
  const ColoursKey key{s.surface.bits(), system_palette().changes()};
  const bool same_colours = key == s.shown_key;
  if (!same_colours) colour_lookup(s.surface, s.colours_now);
  // A palette realised since the last showing recolours pixels that were
  // not drawn again: the backend is handed them all.
  const std::uint64_t shown_again = current_backend().times_shown_again();
  if (!same_colours && s.surface.bits() == 8 && s.colours_now != s.shown_colours) {
    changed = {RECT{0, 0, s.surface.width(), s.surface.height()}};
    s.shown_areas.forget();
  } else if (shown_again != s.shown_again) {
    s.shown_areas.forget();
  }
  s.shown_again = shown_again;
  // Only what changed goes: the clock line is drawn whole each second.
  changed = s.shown_areas.trim(s.surface, changed);
  if (changed.empty()) return;
  if (!same_colours) {
    s.shown_colours.swap(s.colours_now);
    s.shown_key = key;
  }
  current_backend().show_screen(image_of(s.surface, s.shown_colours), changed);
}

}  // namespace lum::platform::gdi
