/*
 * Keeps the table of device contexts and the stock objects, and turns colours into the values of
 * the surface a context draws on. A context holds a count on each object selected into it: add_dc
 * takes the counts, SelectObject moves one from the old object to the new, and remove_dc gives
 * them back. Colours stay COLORREFs in the context until device_value resolves them. On an 8-bit
 * surface, palette references also pass through the logical palette's mapping to system palette
 * slots, which is rebuilt when the system palette's epoch has moved.
 */
#include "platform/gdi/dc.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi/fonts.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/system_palette.h"
#include "platform/kernel/memory/handle_table.h"

namespace lum::platform::gdi {

namespace {

// A function-local static is built on first use, so the table does not depend on the order in
// which globals are initialised.
HandleTable<HDC, DcState>& dcs() {
  static HandleTable<HDC, DcState> t(0x1000001, 4);
  return t;
}

struct StockObjects {
  std::array<HGDIOBJ, 17> objects{};
  HGDIOBJ bitmap = nullptr;
};

// Fills the mapping by hand, because ensure_mapping leaves a palette with epoch -2 untouched.
// Entry i gets slot i below 10 and slot 236 + i from there on: entry 10 goes to 246 and entry 19
// to 255.
PaletteObject default_palette_object() {
  PaletteObject p;
  for (std::size_t i = 0; i < kStaticColors.size(); ++i) {
    Rgb c = kStaticColors[i];
    p.entries.push_back(PALETTEENTRY{BYTE(red_of(c)), BYTE(green_of(c)), BYTE(blue_of(c)), 0});
    p.to_system.push_back(std::uint8_t(static_slot(int(i))));
  }
  p.realized = true;
  p.epoch = -2;  // the static colours never move
  return p;
}

// Index 9 is given no object and stays null. The fixed-pitch, system and device default font
// indexes share one handle, so selecting one over another changes nothing.
StockObjects make_stock() {
  StockObjects s;
  auto brush = [](COLORREF c) { return add_object(BrushObject{BS_SOLID, c}, true); };
  auto pen = [](COLORREF c) { return add_object(PenObject{PS_SOLID, 1, c}, true); };
  s.objects[WHITE_BRUSH] = brush(RGB(255, 255, 255));
  s.objects[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
  s.objects[GRAY_BRUSH] = brush(RGB(128, 128, 128));
  s.objects[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
  s.objects[BLACK_BRUSH] = brush(RGB(0, 0, 0));
  s.objects[NULL_BRUSH] = add_object(BrushObject{BS_NULL, 0}, true);
  s.objects[WHITE_PEN] = pen(RGB(255, 255, 255));
  s.objects[BLACK_PEN] = pen(RGB(0, 0, 0));
  s.objects[NULL_PEN] = add_object(PenObject{PS_NULL, 1, 0}, true);
  HGDIOBJ system_font = add_object(FontObject{&system_font_face(), {}}, true);
  HGDIOBJ variable_font = add_object(FontObject{&dialog_font_face(), {}}, true);
  s.objects[OEM_FIXED_FONT] = system_font;
  s.objects[ANSI_FIXED_FONT] = system_font;
  s.objects[ANSI_VAR_FONT] = variable_font;
  s.objects[SYSTEM_FONT] = system_font;
  s.objects[DEVICE_DEFAULT_FONT] = system_font;
  s.objects[SYSTEM_FIXED_FONT] = system_font;
  s.objects[DEFAULT_PALETTE] = add_object(default_palette_object(), true);
  s.bitmap = add_object(BitmapObject{Surface(1, 1, 1)}, true);
  return s;
}

// make_stock must not call stock_object or default_bitmap: both come back here while the static is
// still being initialised.
StockObjects& stock() {
  static StockObjects s = make_stock();
  return s;
}

// The bitmap stays null here; add_dc fills it in for memory contexts.
DcState fresh_dc() {
  DcState dc;
  dc.pen = stock_object(BLACK_PEN);
  dc.brush = stock_object(WHITE_BRUSH);
  dc.font = stock_object(SYSTEM_FONT);
  dc.palette = stock_object(DEFAULT_PALETTE);
  return dc;
}

}  // namespace

HGDIOBJ stock_object(int index) {
  if (index < 0 || index >= int(stock().objects.size())) return nullptr;
  return stock().objects[std::size_t(index)];
}

HGDIOBJ default_bitmap() { return stock().bitmap; }

// Cuts each rectangle by those already in the result, so earlier ones keep their area and later
// ones lose the overlap. With 0,0,10,10 followed by 5,0,15,10, the second is reduced to
// 10,0,15,10. Empty rectangles are dropped.
std::vector<RECT> make_disjoint(std::span<const RECT> rects) {
  std::vector<RECT> result;
  for (const RECT& r : rects) {
    if (rect_empty(r)) continue;
    std::vector<RECT> pieces{r};
    for (const RECT& taken : result) {
      std::vector<RECT> next;
      for (const RECT& p : pieces) push_difference(p, taken, next);
      pieces.swap(next);
    }
    result.insert(result.end(), pieces.begin(), pieces.end());
  }
  return result;
}

DcState* find_dc(HDC dc) { return dcs().find(dc); }

// Takes only the memory flag, the origin and the visible list from the given state. Objects,
// colours and modes start from the defaults whatever the caller set. A window context has a null
// bitmap, so hold_object is handed a null here, as release_object is in remove_dc.
HDC add_dc(DcState state) {
  DcState dc = fresh_dc();
  dc.memory = state.memory;
  dc.origin = state.origin;
  dc.visible = std::move(state.visible);
  if (dc.memory) dc.bitmap = default_bitmap();
  for (HGDIOBJ held : {dc.pen, dc.brush, dc.font, dc.palette, dc.bitmap}) hold_object(held);
  return dcs().add(std::move(dc));
}

void remove_dc(HDC handle) {
  DcState* dc = find_dc(handle);
  if (!dc) return;
  // The handles are read from the table's own entry, so they are released before that entry is
  // removed.
  for (HGDIOBJ held : {dc->pen, dc->brush, dc->font, dc->palette, dc->bitmap}) release_object(held);
  dcs().remove(handle);
}

int live_dc_count() { return int(dcs().size()); }

// The answer depends on the current selection: after another bitmap is selected, the same context
// gives a different surface, perhaps of another depth. Values worked out for the old surface do
// not carry over.
Surface& dc_surface(DcState& dc) {
  if (dc.memory) {
    if (auto* bitmap = held_object<BitmapObject>(dc.bitmap)) return bitmap->surface;
  }
  return screen();
}

void note_drawn(const Surface& surface, const RECT& device_rect) {
  if (is_screen(surface)) note_screen_changed(device_rect);
}

// A memory context is clipped to its whole bitmap and its visible list is not consulted. A window
// context with an empty list draws nothing.
std::vector<RECT> dc_clip(DcState& dc) {
  if (dc.memory) {
    Surface& s = dc_surface(dc);
    return {RECT{0, 0, s.width(), s.height()}};
  }
  return dc.visible;
}

namespace {

// Falls back to the default palette when the context's handle does not lead to a palette object.
PaletteObject* dc_palette(DcState& dc) {
  if (auto* p = held_object<PaletteObject>(dc.palette)) return p;
  return held_object<PaletteObject>(stock_object(DEFAULT_PALETTE));
}

// Brings to_system up to date before it is read. It is rebuilt when the number of entries differs
// or the system palette's epoch has moved, and a rebuild clears realized, as each entry is then
// merely matched to the nearest slot taken. Changing an entry's colour in place alters neither
// test, so such a change has to invalidate the mapping itself.
void ensure_mapping(PaletteObject& p) {
  if (p.epoch == -2) return;
  if (p.to_system.size() == p.entries.size() && p.epoch == system_palette().epoch()) return;
  p.realized = false;
  p.epoch = system_palette().epoch();
  p.to_system.resize(p.entries.size());
  for (std::size_t i = 0; i < p.entries.size(); ++i) {
    const PALETTEENTRY& e = p.entries[i];
    p.to_system[i] = std::uint8_t(system_palette().nearest_taken(make_rgb(e.peRed, e.peGreen, e.peBlue)));
  }
}

}  // namespace

Rgb palette_entry_color(DcState& dc, int index) {
  PaletteObject* p = dc_palette(dc);
  if (!p || p->entries.empty()) return kBlack;
  // An index out of range reads entry 0; palette_entry_value does the same, so colour and value
  // agree.
  if (index < 0 || index >= int(p->entries.size())) index = 0;
  const PALETTEENTRY& e = p->entries[std::size_t(index)];
  return make_rgb(e.peRed, e.peGreen, e.peBlue);
}

std::vector<Rgb> palette_colors(DcState& dc) {
  std::vector<Rgb> colors;
  if (PaletteObject* p = dc_palette(dc)) {
    for (const PALETTEENTRY& e : p->entries) colors.push_back(make_rgb(e.peRed, e.peGreen, e.peBlue));
  }
  return colors;
}

// Only 8-bit surfaces use the slot mapping; on others the entry's colour is matched directly. With
// the default palette, entry 12 gives slot 248 on an 8-bit surface. ensure_mapping must run before
// to_system is indexed, since the list may be shorter than the entries until then.
std::uint32_t palette_entry_value(DcState& dc, int index) {
  Surface& s = dc_surface(dc);
  PaletteObject* p = dc_palette(dc);
  if (!p || p->entries.empty()) return 0;
  if (index < 0 || index >= int(p->entries.size())) index = 0;
  if (s.bits() != 8) return s.value_of(palette_entry_color(dc, index));
  ensure_mapping(*p);
  return p->to_system[std::size_t(index)];
}

std::uint32_t device_value(DcState& dc, COLORREF color) {
  Surface& s = dc_surface(dc);
  // The high byte tells how to read the colour: 1 is an index in the low 16 bits, so 0x01000003 is
  // entry 3, and 2 is an RGB colour to be matched within the palette. Any other high byte is
  // ignored and the low three bytes are taken as a plain colour.
  switch (color >> 24) {
    case 1: return palette_entry_value(dc, int(color & 0xFFFF));
    case 2:
      if (s.bits() == 8) {
        // The search is limited to the context's own palette, so the result is a slot that palette
        // maps to, even if the system palette holds a closer colour. An empty palette gives 0.
        return palette_entry_value(dc, nearest_index(palette_colors(dc), rgb_from_colorref(color)));
      }
      return s.value_of(rgb_from_colorref(color));
    default: return s.value_of(rgb_from_colorref(color));
  }
}

COLORREF colorref_of_value(DcState& dc, std::uint32_t value) {
  return colorref_from_rgb(dc_surface(dc).color_of(value));
}

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

HGDIOBJ GetStockObject(int object) { return stock_object(object); }

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  return static_cast<HPEN>(add_object(PenObject{style, width, color}));
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(add_object(BrushObject{BS_SOLID, color})); }

// The context passed in is not used. The new one starts with the 1 by 1 monochrome stock bitmap,
// so it draws in 1 bit until another bitmap is selected.
HDC CreateCompatibleDC(HDC) {
  DcState dc;
  dc.memory = true;
  return add_dc(std::move(dc));
}

BOOL DeleteDC(HDC dc) {
  // remove_dc ignores an unknown handle silently, so the failure has to be found here.
  if (!find_dc(dc)) return FALSE;
  remove_dc(dc);
  return TRUE;
}

// The kind of object decides which slot it replaces. A refused selection returns null and leaves
// the context and the counts as they were.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DcState* dc = find_dc(handle);
  ObjectEntry* entry = find_entry(object);
  if (!dc || !entry || entry->doomed) return nullptr;
  HGDIOBJ* slot = nullptr;
  if (std::holds_alternative<PenObject>(entry->object)) slot = &dc->pen;
  if (std::holds_alternative<BrushObject>(entry->object)) slot = &dc->brush;
  if (std::holds_alternative<FontObject>(entry->object)) slot = &dc->font;
  if (std::holds_alternative<BitmapObject>(entry->object)) {
    // A bitmap goes into one memory context at a time.
    if (!dc->memory) return nullptr;
    // Two cases pass although the bitmap is already selected: choosing again the one this context
    // holds, and the stock bitmap, which new memory contexts share.
    if (entry->selections > 0 && object != dc->bitmap && !entry->stock) return nullptr;
    slot = &dc->bitmap;
  }
  if (!slot) return nullptr;  // palettes go through SelectPalette
  HGDIOBJ previous = *slot;
  if (previous == object) return previous;
  // The same object has already returned above, so one count is taken and one given back.
  hold_object(object);
  *slot = object;
  release_object(previous);
  return previous;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  ObjectEntry* entry = find_entry(object);
  if (!entry || entry->doomed) return 0;
  // Without a buffer the full size is returned, so a caller can ask how much room it needs.
  // Otherwise the copy is cut to the caller's size and the bytes copied are returned.
  auto give = [&](const auto& value) {
    int n = int(sizeof(value));
    if (!buffer) return n;
    n = std::min(n, size);
    if (n <= 0) return 0;
    std::memcpy(buffer, &value, std::size_t(n));
    return n;
  };
  if (auto* bitmap = std::get_if<BitmapObject>(&entry->object)) {
    const Surface& s = bitmap->surface;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = s.width();
    bm.bmHeight = s.height();
    // Rows are padded to 16 bits: 17 pixels at 1 bit give (17 + 15) / 16 = 2 words, or 4 bytes.
    bm.bmWidthBytes = ((s.width() * s.bits() + 15) / 16) * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(s.bits());
    bm.bmBits = nullptr;
    return give(bm);
  }
  if (auto* pen = std::get_if<PenObject>(&entry->object)) {
    return give(LOGPEN{UINT(pen->style), POINT{pen->width, 0}, pen->color});
  }
  if (auto* brush = std::get_if<BrushObject>(&entry->object)) {
    return give(LOGBRUSH{UINT(brush->style), brush->color, 0});
  }
  if (auto* font = std::get_if<FontObject>(&entry->object)) {
    LOGFONT lf = font->request;
    // A font made without a face name, such as the stock fonts, is described from its actual face.
    // Only the local copy is filled in; the stored request stays as it was.
    if (lf.lfFaceName[0] == 0) {
      std::strncpy(lf.lfFaceName, font->face->face_name().c_str(), LF_FACESIZE - 1);
      lf.lfHeight = font->face->height();
      lf.lfWeight = font->face->weight();
    }
    return give(lf);
  }
  if (auto* palette = std::get_if<PaletteObject>(&entry->object)) {
    return give(WORD(palette->entries.size()));
  }
  return 0;
}

int GetDeviceCaps(HDC handle, int index) {
  // The handle is only checked for existence: the answers describe the screen, even for a memory
  // context whose bitmap has another depth.
  if (!find_dc(handle)) return 0;
  const int bits = screen().bits();
  switch (index) {
    case HORZRES: return screen().width();
    case VERTRES: return screen().height();
    case BITSPIXEL: return bits;
    case PLANES: return 1;
    case NUMCOLORS: return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 20 : -1;
    case RASTERCAPS: return bits == 8 ? RC_PALETTE : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return bits == 8 ? 256 : 0;
    case NUMRESERVED: return bits == 8 ? 20 : 0;
    case COLORRES: return bits == 8 ? 18 : bits == 32 ? 24 : 0;
    default: return 0;
  }
}

int SetBkMode(HDC handle, int mode) {
  DcState* dc = find_dc(handle);
  // 0 is neither of the two modes, so it can stand for failure.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bk_mode;
  dc->bk_mode = mode;
  return previous;
}

int GetBkMode(HDC handle) {
  DcState* dc = find_dc(handle);
  return dc ? dc->bk_mode : 0;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DcState* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->bk_color;
  // Stored as given and resolved at drawing time, so a bitmap or palette selected later can change
  // the value it yields.
  dc->bk_color = color;
  return previous;
}

COLORREF GetBkColor(HDC handle) {
  DcState* dc = find_dc(handle);
  return dc ? dc->bk_color : CLR_INVALID;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DcState* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->text_color;
  dc->text_color = color;
  return previous;
}

COLORREF GetTextColor(HDC handle) {
  DcState* dc = find_dc(handle);
  return dc ? dc->text_color : CLR_INVALID;
}

int SetStretchBltMode(HDC handle, int mode) {
  DcState* dc = find_dc(handle);
  if (!dc || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  int previous = dc->stretch_mode;
  dc->stretch_mode = mode;
  return previous;
}

int GetStretchBltMode(HDC handle) {
  DcState* dc = find_dc(handle);
  return dc ? dc->stretch_mode : 0;
}

COLORREF GetNearestColor(HDC handle, COLORREF color) {
  DcState* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  // Goes to the surface's value and back, which gives the colour that drawing would really
  // produce.
  return colorref_of_value(*dc, device_value(*dc, color));
}
