// The table behind the platform's handles: numbers, stale and foreign
// handles, and the wrap of the tables whose handles fit a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/memory/handle_table.h"
#include "win16.h"

namespace {

using lum::platform::HandleTable;

// Checks how a HandleTable numbers its entries and which handles it still recognises. Numbers rise
// in fixed steps from a first value, removal makes a handle stale, and a table with an upper limit
// goes back to freed numbers once it reaches the end. These two helpers convert between handles
// and numbers, which lets the tests forge handles that no table gave out. Each test builds its own
// table, so no count carries over.
std::uintptr_t number_of(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }
HWND handle_of(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

TEST(HandleTable, NumbersCountUpFromTheFirstInSteps) {
  HandleTable<HWND, std::string> table(0x2000, 4);
  EXPECT_EQ(number_of(table.add("a")), 0x2000u);
  EXPECT_EQ(number_of(table.add("b")), 0x2004u);
  ASSERT_NE(table.find(handle_of(0x2004)), nullptr);
  EXPECT_EQ(*table.find(handle_of(0x2004)), "b");
  EXPECT_EQ(table.size(), 2u);
}

TEST(HandleTable, StaleAndForeignHandlesFindNothing) {
  HandleTable<HWND, int> table(0x1000001, 4);
  HWND first = table.add(1);
  HWND second = table.add(2);
  EXPECT_TRUE(table.remove(first));
  EXPECT_FALSE(table.remove(first)) << "removed twice";
  EXPECT_EQ(table.find(first), nullptr) << "stale";
  // The count goes on from 0x1000005 to 0x1000009, so an old copy of the first handle cannot reach
  // the new entry.
  EXPECT_NE(number_of(table.add(3)), number_of(first)) << "a removed number is not given again";
  struct Case {
    const char* name;
    std::uintptr_t number;
  };
  // With a step of 4, second + 1 is 0x1000006, inside the range but not on a step. 0x2000 lies
  // below the first number and UINTPTR_MAX far above the last one given.
  for (const Case& c : {Case{"null", 0}, Case{"between two numbers", number_of(second) + 1},
                        Case{"another kind's", 0x2000}, Case{"the largest", UINTPTR_MAX}}) {
    EXPECT_EQ(table.find(handle_of(c.number)), nullptr) << c.name << " handle " << c.number;
  }
}

TEST(HandleTable, AWordSizedTableWrapsAndSkipsTheNumbersInUse) {
  // The third argument is the last number allowed: 0x0100 to 0x0106 in steps of 2 leaves room for
  // four entries.
  HandleTable<HWND, int> table(0x0100, 2, 0x0106);
  std::vector<std::uintptr_t> numbers;
  for (int i = 0; i < 4; ++i) numbers.push_back(number_of(table.add(i)));
  EXPECT_EQ(numbers, (std::vector<std::uintptr_t>{0x0100, 0x0102, 0x0104, 0x0106}));
  table.remove(handle_of(0x0102));
  EXPECT_EQ(number_of(table.add(4)), 0x0102u) << "after the last number the free ones are taken again";
  // The count now stands after 0x0102; 0x0104 and 0x0106 are in use, so it passes both and wraps
  // to 0x0100.
  table.remove(handle_of(0x0100));
  EXPECT_EQ(number_of(table.add(5)), 0x0100u);
}

TEST(HandleTable, ClearStartsTheCountAgain) {
  HandleTable<HWND, int> table(0x7000, 1);
  table.add(1);
  table.add(2);
  // Unlike remove, clear lets numbers be given again, so a handle kept from before it can match a
  // new entry.
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(number_of(table.add(3)), 0x7000u);
}

}  // namespace
