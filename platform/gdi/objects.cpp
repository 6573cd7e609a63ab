#include "platform/gdi/objects.h"

#include <unordered_map>

namespace lum::platform::gdi {

namespace {

struct ObjectTable {
  std::unordered_map<std::uintptr_t, ObjectEntry> entries;
  std::uintptr_t next = 0x2000;
};

ObjectTable& table() {
  static ObjectTable t;
  return t;
}

std::uintptr_t key_of(HGDIOBJ handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

HGDIOBJ add_object(GdiObject object, bool stock) {
  ObjectTable& t = table();
  std::uintptr_t key = t.next;
  t.next += 4;
  t.entries.emplace(key, ObjectEntry{std::move(object), stock, false, 0});
  return reinterpret_cast<HGDIOBJ>(key);
}

ObjectEntry* find_entry(HGDIOBJ handle) {
  auto& entries = table().entries;
  auto it = entries.find(key_of(handle));
  return it == entries.end() ? nullptr : &it->second;
}

void hold_object(HGDIOBJ handle) {
  if (ObjectEntry* entry = find_entry(handle)) ++entry->selections;
}

void release_object(HGDIOBJ handle) {
  ObjectEntry* entry = find_entry(handle);
  if (!entry) return;
  if (entry->selections > 0) --entry->selections;
  if (entry->doomed && entry->selections == 0) table().entries.erase(key_of(handle));
}

int live_object_count() {
  int count = 0;
  for (const auto& [key, entry] : table().entries) {
    if (!entry.stock) ++count;
  }
  return count;
}

}  // namespace lum::platform::gdi

// DeleteObject lives here because it is the other half of the table's life.
BOOL DeleteObject(HGDIOBJ handle) {
  using namespace lum::platform::gdi;
  ObjectEntry* entry = find_entry(handle);
  if (!entry || entry->stock || entry->doomed) return FALSE;
  if (entry->selections > 0) {
    entry->doomed = true;
    return TRUE;
  }
  table().entries.erase(key_of(handle));
  return TRUE;
}
