// LoadResource, LockResource and FreeResource with a writable copy of each
// loaded resource (see win16/resources.h).
#include <cstring>
#include <vector>

#include "win16.h"

// Below, the names are Win32's own calls again.
#undef LoadResource
#undef LockResource
#undef FreeResource

namespace {

struct LoadedCopy {
  HRSRC resource;
  HGLOBAL memory;
  int uses;
};

std::vector<LoadedCopy>& copies() {
  static std::vector<LoadedCopy> loaded;
  return loaded;
}

LoadedCopy* copy_of_resource(HRSRC resource) {
  for (LoadedCopy& c : copies()) {
    if (c.resource == resource) return &c;
  }
  return nullptr;
}

LoadedCopy* copy_in(HGLOBAL memory) {
  for (LoadedCopy& c : copies()) {
    if (c.memory == memory) return &c;
  }
  return nullptr;
}

// A moveable block holding the resource's bytes; NULL when the resource
// cannot be read or the memory cannot be had.
HGLOBAL CopyResource(HINSTANCE instance, HRSRC resource) {
  HGLOBAL image = LoadResource(instance, resource);
  const void* bytes = image != nullptr ? LockResource(image) : nullptr;
  const DWORD size = SizeofResource(instance, resource);
  if (bytes == nullptr || size == 0) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  void* target = memory != nullptr ? GlobalLock(memory) : nullptr;
  if (target == nullptr) {
    if (memory != nullptr) GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

HGLOBAL LumLoadResource(HINSTANCE instance, HRSRC resource) {
  if (resource == nullptr) return nullptr;
  if (LoadedCopy* loaded = copy_of_resource(resource)) {
    ++loaded->uses;
    return loaded->memory;
  }
  HGLOBAL memory = CopyResource(instance, resource);
  if (memory != nullptr) copies().push_back({resource, memory, 1});
  return memory;
}

LPVOID LumLockResource(HGLOBAL resource) {
  if (resource == nullptr) return nullptr;
  if (copy_in(resource) != nullptr) return GlobalLock(resource);
  return LockResource(resource);
}

BOOL LumFreeResource(HGLOBAL resource) {
  LoadedCopy* loaded = copy_in(resource);
  if (loaded == nullptr) return resource != nullptr ? FreeResource(resource) : TRUE;
  if (--loaded->uses > 0) return FALSE;
  // A lock still held when the last use goes is dropped with the block.
  GlobalFree(loaded->memory);
  auto& all = copies();
  all.erase(all.begin() + (loaded - all.data()));
  return FALSE;
}
