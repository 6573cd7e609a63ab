// Global memory: handles, locks, and the hooks that make allocations fail.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/memory/global_memory.h"
#include "win16.h"

namespace {

// Drives the Win16 memory calls through their handles and checks the bookkeeping behind them: live
// blocks, lock counts and the answer to each misuse. The later tests switch on hooks that make
// allocations, locks or procedure instances fail. Those hooks outlast a single call, so each test
// that sets one holds a ScopedKernelFaults, which puts them back when its scope ends.
// SomeProcedure only lends its address and is not called.
std::intptr_t CALLBACK SomeProcedure() { return 7; }

TEST(GlobalMemory, MoveableBlockThroughItsHandle) {
  // The count is compared with its value at the start and not with zero, so blocks held elsewhere
  // in the program do not matter.
  const std::size_t live = lum::platform::live_global_blocks();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 1064);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 1064u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  // The block was asked for without GMEM_ZEROINIT, yet its first and last bytes are expected to be
  // zero.
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1063], 0);
  std::memset(p, 0xAB, 1064);
  EXPECT_EQ(GlobalLock(h), p) << "a second lock gives the same address";
  // The result tells whether the block is still locked: two locks drop to one and give TRUE, one
  // drops to none and gives FALSE. An unlock too many gives FALSE as well.
  EXPECT_TRUE(GlobalUnlock(h)) << "one lock remains";
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h)) << "not locked";
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(lum::platform::live_global_blocks(), live);
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(h), h) << "freed twice";
  EXPECT_EQ(GlobalLock(h), nullptr) << "a freed handle has no address";
}

TEST(GlobalMemory, ZeroBytesAndForeignHandles) {
  // An empty block has a valid handle but no address, so a null from GlobalLock does not prove the
  // handle bad.
  HGLOBAL empty = GlobalAlloc(GHND, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  GlobalFree(empty);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
  EXPECT_FALSE(GlobalUnlock(nullptr));
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
}

TEST(GlobalMemory, AllocationsFailAfterTheGivenCount) {
  lum::platform::ScopedKernelFaults faults;
  // With a count of 2, a and b succeed, and every later allocation fails until the hooks are
  // reset.
  lum::platform::fail_global_allocations_after(2);
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 8);
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), nullptr);
  lum::platform::reset_kernel_faults();
  HGLOBAL c = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_NE(c, nullptr);
  for (HGLOBAL h : {a, b, c}) GlobalFree(h);
}

TEST(GlobalMemory, LocksCanBeMadeToFail) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  {
    lum::platform::ScopedKernelFaults faults;
    lum::platform::fail_global_locks(true);
    EXPECT_EQ(GlobalLock(h), nullptr);
  }
  EXPECT_NE(GlobalLock(h), nullptr) << "the scope put the hooks back";
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, AnImpossibleSizeFailsQuietly) {
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFF), nullptr);
}

TEST(ProcInstances, AreTheProcedureAndCanBeMadeToFail) {
  const FARPROC proc = &SomeProcedure;
  EXPECT_EQ(MakeProcInstance(proc, nullptr), proc);
  FreeProcInstance(proc);
  lum::platform::ScopedKernelFaults faults;
  lum::platform::fail_proc_instances(true);
  EXPECT_EQ(MakeProcInstance(proc, nullptr), nullptr);
}

TEST(GetProcAddress, ThePenExtensionIsNeverThere) {
  EXPECT_EQ(GetProcAddress(nullptr, "RegisterPenApp"), nullptr);
}

}  // namespace
