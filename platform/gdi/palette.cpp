// Logical palettes and their realisation in the system palette of an 8-bit
// screen. Realising in the foreground frees every slot that is not static
// and hands them out again in entry order: an entry marked PC_NOCOLLAPSE or
// PC_RESERVED gets a slot of its own, any other entry first looks for a
// slot that already shows its colour. In the background only the free
// slots are handed out. When none is left, entries take the nearest colour
// the system palette shows.
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/system_palette.h"

namespace lum::platform::gdi {

namespace {

HGDIOBJ& foreground_palette() {
  static HGDIOBJ palette = nullptr;
  return palette;
}

std::uint8_t realize_entry(const PALETTEENTRY& e, int& changed) {
  SystemPalette& system = system_palette();
  const Rgb color = make_rgb(e.peRed, e.peGreen, e.peBlue);
  if (e.peFlags & PC_EXPLICIT) return std::uint8_t(e.peRed);
  if (!(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
    if (auto slot = system.find_exact(color)) return std::uint8_t(*slot);
  }
  if (auto slot = system.take_free_slot(color)) {
    ++changed;
    return std::uint8_t(*slot);
  }
  return std::uint8_t(system.nearest_taken(color));
}

}  // namespace

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) return nullptr;
  PaletteObject p;
  p.entries.resize(palette->palNumEntries);
  std::memcpy(p.entries.data(), palette->palPalEntry, sizeof(PALETTEENTRY) * p.entries.size());
  return static_cast<HPALETTE>(add_object(std::move(p)));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL force_background) {
  DcState* dc = find_dc(handle);
  if (!dc || !find_object<PaletteObject>(palette)) return nullptr;
  HGDIOBJ previous = dc->palette;
  if (previous != palette) {
    hold_object(palette);
    dc->palette = palette;
    release_object(previous);
  }
  dc->palette_background = force_background != FALSE;
  return static_cast<HPALETTE>(previous);
}

UINT RealizePalette(HDC handle) {
  DcState* dc = find_dc(handle);
  if (!dc || dc_surface(*dc).bits() != 8) return 0;
  PaletteObject* p = held_object<PaletteObject>(dc->palette);
  if (!p || dc->palette == stock_object(DEFAULT_PALETTE)) return 0;
  const bool current = p->realized && p->epoch == system_palette().epoch();
  if (!dc->palette_background && foreground_palette() == dc->palette && current) return 0;
  if (!dc->palette_background) {
    system_palette().free_dynamic_slots();
    foreground_palette() = dc->palette;
  }
  int changed = 0;
  p->to_system.resize(p->entries.size());
  for (std::size_t i = 0; i < p->entries.size(); ++i) p->to_system[i] = realize_entry(p->entries[i], changed);
  p->realized = true;
  p->epoch = system_palette().epoch();
  return UINT(changed);
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  const PaletteObject* p = find_object<PaletteObject>(palette);
  if (!p) return 0;
  if (!entries) return UINT(p->entries.size());
  if (start >= p->entries.size()) return 0;
  const UINT n = std::min<UINT>(count, UINT(p->entries.size()) - start);
  std::copy_n(p->entries.begin() + start, n, entries);
  return n;
}

UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, LPPALETTEENTRY entries) {
  if (!find_dc(handle) || screen().bits() != 8) return 0;
  if (!entries) return 256;
  UINT n = 0;
  for (UINT i = start; i < 256 && n < count; ++i, ++n) {
    Rgb c = system_palette().color(int(i));
    entries[n] = PALETTEENTRY{BYTE(red_of(c)), BYTE(green_of(c)), BYTE(blue_of(c)), 0};
  }
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  const PaletteObject* p = find_object<PaletteObject>(palette);
  if (!p || p->entries.empty()) return CLR_INVALID;
  std::vector<Rgb> colors;
  for (const PALETTEENTRY& e : p->entries) colors.push_back(make_rgb(e.peRed, e.peGreen, e.peBlue));
  return UINT(nearest_index(colors, rgb_from_colorref(color)));
}
