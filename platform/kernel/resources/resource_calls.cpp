// FindResource, LoadResource, LockResource, FreeResource, SizeofResource.
//
// A loaded resource is a copy of its bytes in a global block of its own, so
// code that writes into it (the colour map's day and night marks) changes
// only that copy; loading the same resource again while it is loaded gives
// the same block and counts one more use.
#include <map>

#include "platform/kernel/memory/global_memory.h"
#include "platform/kernel/resources/modules.h"
#include "win16.h"

namespace {

struct LoadedResource {
  HGLOBAL memory = nullptr;
  int uses = 0;
};

// Keyed by the HRSRC value, which names the module and the entry.
std::map<std::uintptr_t, LoadedResource>& loaded() {
  static std::map<std::uintptr_t, LoadedResource> table;
  return table;
}

}  // namespace

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  const lum::platform::ResEntry* entry = lum::platform::find_resource_entry(instance, name, type);
  return lum::platform::resource_handle(instance == nullptr ? lum::platform::program_instance() : instance,
                                        entry);
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
  const lum::platform::ResEntry* entry = lum::platform::entry_for_handle(instance, resource);
  if (entry == nullptr) return nullptr;
  const auto key = reinterpret_cast<std::uintptr_t>(resource);
  auto it = loaded().find(key);
  // A block freed behind the resource's back (GlobalFree) is loaded afresh.
  if (it != loaded().end() && lum::platform::global_block_exists(it->second.memory)) {
    ++it->second.uses;
    return it->second.memory;
  }
  HGLOBAL memory = lum::platform::allocate_global_copy(entry->data);
  if (memory == nullptr) return nullptr;
  loaded()[key] = LoadedResource{memory, 1};
  return memory;
}

LPVOID LockResource(HGLOBAL resource) { return GlobalLock(resource); }

BOOL FreeResource(HGLOBAL resource) {
  for (auto it = loaded().begin(); it != loaded().end(); ++it) {
    if (it->second.memory != resource) continue;
    if (--it->second.uses <= 0) {
      GlobalFree(resource);
      loaded().erase(it);
    }
    return FALSE;
  }
  return TRUE;
}

DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
  const lum::platform::ResEntry* entry = lum::platform::entry_for_handle(instance, resource);
  return entry == nullptr ? 0 : static_cast<DWORD>(entry->data.size());
}
