// The table of drawing objects behind the GDI handles: pens, brushes, fonts,
// bitmaps and palettes. Handles are small numbers wearing the handle types;
// a stale or foreign handle finds nothing, and every call then fails
// quietly as on the platform.
//
// An object deleted while a device context still has it selected is only
// marked: it leaves the table (and the count of live objects) when the last
// device context lets it go, so that deleting before deselecting neither
// leaks nor leaves a device context drawing with freed memory.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

class FontFace;

struct PenObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObject {
  int style = BS_SOLID;
  COLORREF color = 0;
};

struct FontObject {
  const FontFace* face = nullptr;
  LOGFONT request{};
};

struct BitmapObject {
  Surface surface;
};

struct PaletteObject {
  std::vector<PALETTEENTRY> entries;
  // Logical entry -> system palette slot on an 8-bit screen; made at
  // selection (nearest colours) and again by realisation.
  std::vector<std::uint8_t> to_system;
  bool realized = false;
  int epoch = -1;  // the system palette's epoch that the mapping is for
};

using GdiObject = std::variant<PenObject, BrushObject, FontObject, BitmapObject, PaletteObject>;

struct ObjectEntry {
  GdiObject object;
  bool stock = false;
  bool doomed = false;  // deleted while selected
  int selections = 0;   // device contexts that have it selected
};

HGDIOBJ add_object(GdiObject object, bool stock = false);
ObjectEntry* find_entry(HGDIOBJ handle);

template <class T>
T* find_object(HGDIOBJ handle) {
  ObjectEntry* entry = find_entry(handle);
  if (!entry || entry->doomed) return nullptr;
  return std::get_if<T>(&entry->object);
}

// The object behind a handle even when it is doomed: for a device context
// that still holds it.
template <class T>
T* held_object(HGDIOBJ handle) {
  ObjectEntry* entry = find_entry(handle);
  return entry ? std::get_if<T>(&entry->object) : nullptr;
}

// Selection bookkeeping for device contexts.
void hold_object(HGDIOBJ handle);
void release_object(HGDIOBJ handle);

// The counts a test reads to show that a frame leaks nothing.
int live_object_count();  // pens, brushes, fonts, bitmaps, palettes (stock ones excluded)
int live_dc_count();      // device contexts, of windows and in memory
int live_icon_count();

}  // namespace lum::platform::gdi
