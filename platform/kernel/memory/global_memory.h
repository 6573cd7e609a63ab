// Global memory blocks behind handles, and the test hooks that make
// allocations or locks fail so that the program's fallbacks can be tried.
#pragma once

#include <cstddef>
#include <span>

#include "win16.h"

namespace lum::platform {

// A block filled with `bytes`, made without the failure hooks: resources
// loaded by LoadResource live in such blocks.
HGLOBAL allocate_global_copy(std::span<const std::byte> bytes);

// True while the block has not been freed.
bool global_block_exists(HGLOBAL handle);

// The number of blocks not yet freed.
std::size_t live_global_blocks();

// Test hooks. After `successes` more allocations every GlobalAlloc fails
// (returns NULL) until the hooks are reset; a negative count never fails.
void fail_global_allocations_after(int successes);
// While set, GlobalLock returns NULL for every block.
void fail_global_locks(bool fail);
// While set, MakeProcInstance returns NULL.
void fail_proc_instances(bool fail);
void reset_kernel_faults();

// Resets the hooks when it goes out of scope.
class ScopedKernelFaults {
 public:
  ScopedKernelFaults() = default;
  ScopedKernelFaults(const ScopedKernelFaults&) = delete;
  ScopedKernelFaults& operator=(const ScopedKernelFaults&) = delete;
  ~ScopedKernelFaults() { reset_kernel_faults(); }
};

bool proc_instances_fail();

}  // namespace lum::platform
