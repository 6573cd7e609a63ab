/*
 * Keeps the GDI objects in one static table and settles when an entry leaves it. Selecting raises
 * an entry's count and releasing lowers it. DeleteObject removes an unselected entry at once but
 * only marks a selected one doomed; the release that brings its count to zero then removes it.
 */
#include "platform/gdi/objects.h"

#include "platform/kernel/memory/handle_table.h"

namespace lum::platform::gdi {

namespace {

HandleTable<HGDIOBJ, ObjectEntry>& table() {
  static HandleTable<HGDIOBJ, ObjectEntry> t(0x2000, 4);
  return t;
}

}  // namespace

HGDIOBJ add_object(GdiObject object, bool stock) {
  return table().add(ObjectEntry{std::move(object), stock, false, 0});
}

ObjectEntry* find_entry(HGDIOBJ handle) { return table().find(handle); }

void hold_object(HGDIOBJ handle) {
  if (ObjectEntry* entry = find_entry(handle)) ++entry->selections;
}

void release_object(HGDIOBJ handle) {
  ObjectEntry* entry = find_entry(handle);
  if (!entry) return;
  // A surplus release stops at zero, so the test below still holds for a doomed entry.
  if (entry->selections > 0) --entry->selections;
  if (entry->doomed && entry->selections == 0) table().remove(handle);
}

int live_object_count() {
  int count = 0;
  for (const auto& [key, entry] : table()) {
    if (!entry.stock) ++count;
  }
  return count;
}

}  // namespace lum::platform::gdi

// DeleteObject lives here because it is the other half of the table's life.
BOOL DeleteObject(HGDIOBJ handle) {
  using namespace lum::platform::gdi;
  ObjectEntry* entry = find_entry(handle);
  // A second delete of a doomed handle fails, though its entry is still in the table.
  if (!entry || entry->stock || entry->doomed) return FALSE;
  if (entry->selections > 0) {
    entry->doomed = true;
    return TRUE;
  }
  table().remove(handle);
  return TRUE;
}
