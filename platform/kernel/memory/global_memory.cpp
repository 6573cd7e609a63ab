// Blocks are kept in a table keyed by handle; handles count up and are never
// reused, so a stale or foreign handle is recognised and refused rather than
// reaching another block.
#include "platform/kernel/memory/global_memory.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/kernel/memory/handle_table.h"

namespace lum::platform {
namespace {

struct Block {
  std::vector<std::byte> bytes;
  int locks = 0;
};

struct Faults {
  int allocations_left = -1;
  bool fail_locks = false;
  bool fail_proc_instances = false;
};

struct GlobalHeap {
  HandleTable<HGLOBAL, Block> blocks{0x40000, 0x10};
  Faults faults;
};

GlobalHeap& heap() {
  static GlobalHeap instance;
  return instance;
}

Block* find_block(HGLOBAL handle) { return heap().blocks.find(handle); }

HGLOBAL add_block(Block block) { return heap().blocks.add(std::move(block)); }

bool allocation_refused() {
  Faults& f = heap().faults;
  if (f.allocations_left < 0) return false;
  if (f.allocations_left == 0) return true;
  --f.allocations_left;
  return false;
}

}  // namespace

HGLOBAL allocate_global_copy(std::span<const std::byte> bytes) {
  try {
    return add_block(Block{std::vector<std::byte>(bytes.begin(), bytes.end())});
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool global_block_exists(HGLOBAL handle) { return find_block(handle) != nullptr; }

std::size_t live_global_blocks() { return heap().blocks.size(); }

void fail_global_allocations_after(int successes) { heap().faults.allocations_left = successes; }
void fail_global_locks(bool fail) { heap().faults.fail_locks = fail; }
void fail_proc_instances(bool fail) { heap().faults.fail_proc_instances = fail; }
void reset_kernel_faults() { heap().faults = Faults{}; }
bool proc_instances_fail() { return heap().faults.fail_proc_instances; }

}  // namespace lum::platform

using lum::platform::Block;

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD bytes) {
  // Every block is zero-filled, so GMEM_ZEROINIT needs no work of its own;
  // fixed and moveable blocks alike are reached through their handle.
  // The platform's largest block is 16 MB less 64 KB.
  constexpr DWORD kLargestBlock = 0x1000000 - 0x10000;
  if (bytes > kLargestBlock || lum::platform::allocation_refused()) return nullptr;
  try {
    return lum::platform::add_block(Block{std::vector<std::byte>(bytes)});
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

LPVOID GlobalLock(HGLOBAL memory) {
  Block* block = lum::platform::find_block(memory);
  if (block == nullptr || lum::platform::heap().faults.fail_locks) return nullptr;
  if (block->bytes.empty()) return nullptr;  // a block of no bytes has no address
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  Block* block = lum::platform::find_block(memory);
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  return lum::platform::heap().blocks.remove(memory) ? nullptr : memory;
}

DWORD GlobalSize(HGLOBAL memory) {
  Block* block = lum::platform::find_block(memory);
  return block == nullptr ? 0 : static_cast<DWORD>(block->bytes.size());
}
