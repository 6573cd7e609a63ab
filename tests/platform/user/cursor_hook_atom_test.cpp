// The cursor's position and display count, the message-filter hook chain,
// and registered window messages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_session.h"
#include "win16.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::headless::HeadlessOptions;
using platform::headless::HeadlessSession;

// A position handed to SetCursorPos and the one GetCursorPos must then report; they differ only
// where the first lies off the 640 by 480 screen.
struct CursorCase {
  int x, y;
  LONG want_x, want_y;
};

class CursorClamping : public ::testing::TestWithParam<CursorCase> {};

// Each coordinate is held to the screen on its own. On 640 by 480 the last pixel is (639, 479), so
// (5000, 3) becomes (639, 3) and the good y is kept.
TEST_P(CursorClamping, SetCursorPosKeepsTheCursorOnTheScreen) {
  HeadlessOptions options;
  options.screen = {640, 480, 8};
  HeadlessSession session(options);
  const CursorCase& c = GetParam();
  SetCursorPos(c.x, c.y);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, c.want_x) << "SetCursorPos(" << c.x << ", " << c.y << ")";
  EXPECT_EQ(p.y, c.want_y) << "SetCursorPos(" << c.x << ", " << c.y << ")";
  // The backend must have been told of the move as well, with the clamped x. This is an ASSERT
  // because the next line reads through the optional, which must not be empty.
  ASSERT_TRUE(session->last_pointer_move().has_value());
  EXPECT_EQ(session->last_pointer_move()->x, c.want_x);
}

INSTANTIATE_TEST_SUITE_P(Table, CursorClamping,
                         ::testing::Values(CursorCase{10, 20, 10, 20}, CursorCase{0, 0, 0, 0},
                                           CursorCase{639, 479, 639, 479}, CursorCase{640, 480, 639, 479},
                                           CursorCase{-1, -5, 0, 0}, CursorCase{5000, 3, 639, 3},
                                           CursorCase{3, -5000, 3, 0}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a case's
                           // name, so the sign is spelled out: (-1, -5) is named to_minus1_minus5.
                           const auto coordinate = [](int v) {
                             return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                           };
                           return "to_" + coordinate(info.param.x) + "_" + coordinate(info.param.y);
                         });

TEST(Cursor, StartsAtTheScreensCentre) {
  HeadlessSession session;
  POINT p{};
  GetCursorPos(&p);
  // Half of the 1024 by 768 screen that a session has when no options are given.
  EXPECT_EQ(p.x, 512);
  EXPECT_EQ(p.y, 384);
}

// ShowCursor returns the count after the change. It starts at 0, so two hides give -2, and it
// takes two shows to bring the cursor back; a third raises the count to 1, where it would take two
// hides to hide it again.
TEST(Cursor, ShowCursorCountsAndTheCursorShowsAtZeroOrMore) {
  HeadlessSession session;
  EXPECT_TRUE(session->pointer_visible());
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(session->pointer_visible());
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_FALSE(session->pointer_visible()) << "still below zero";
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(session->pointer_visible());
  EXPECT_EQ(ShowCursor(TRUE), 1);
}

// SetCursor returns the shape it replaces: first the arrow the session starts with, then null, as
// no shape was set. The display count stays untouched, so the shape alone hides the cursor here.
TEST(Cursor, NoShapeHidesTheCursor) {
  HeadlessSession session;
  HCURSOR arrow = SetCursor(nullptr);
  EXPECT_NE(arrow, nullptr);
  EXPECT_FALSE(session->pointer_visible());
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_TRUE(session->pointer_visible());
}

// ---- The hook chain ----

std::vector<int> calls;
// What SetWindowsHook returned for each filter. A filter passes the address of its own variable to
// DefHookProc, which finds the next older hook through it, so a test must store both before it
// calls CallMsgFilter.
HHOOK first_hook = nullptr;
HHOOK second_hook = nullptr;

// Never takes a message: it notes its turn and passes the call on. Being the oldest hook, it gets
// 0 from the end of the chain.
LRESULT CALLBACK first_filter(int code, WPARAM wParam, LPARAM lParam) {
  calls.push_back(1);
  return DefHookProc(code, wParam, lParam, &first_hook);
}

// Takes only F1 going down in a dialog box, by returning 1 without calling DefHookProc; the older
// filter then never runs.
LRESULT CALLBACK second_filter(int code, WPARAM wParam, LPARAM lParam) {
  calls.push_back(2);
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) return 1;  // taken
  return DefHookProc(code, wParam, lParam, &second_hook);
}

// The call log and the hook variables are globals, so SetUp empties the log. TearDown removes both
// filters while session_ still lives; for a filter the test has already removed, the call just
// returns FALSE.
class HookChain : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void TearDown() override {
    UnhookWindowsHook(WH_MSGFILTER, second_filter);
    UnhookWindowsHook(WH_MSGFILTER, first_filter);
  }
  HeadlessSession session_;
};

TEST_F(HookChain, TheNewestHookRunsFirstAndPassesCallsOn) {
  first_hook = SetWindowsHook(WH_MSGFILTER, first_filter);
  second_hook = SetWindowsHook(WH_MSGFILTER, second_filter);
  MSG msg{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_EQ(CallMsgFilter(&msg, MSGF_DIALOGBOX), FALSE);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

TEST_F(HookChain, AHookThatTakesTheMessageEndsTheChain) {
  first_hook = SetWindowsHook(WH_MSGFILTER, first_filter);
  second_hook = SetWindowsHook(WH_MSGFILTER, second_filter);
  MSG msg{nullptr, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
  EXPECT_EQ(CallMsgFilter(&msg, MSGF_DIALOGBOX), TRUE);
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(HookChain, AnUnhookedFilterIsSkippedAndTheChainHolds) {
  first_hook = SetWindowsHook(WH_MSGFILTER, first_filter);
  second_hook = SetWindowsHook(WH_MSGFILTER, second_filter);
  // Removes the older filter from beneath the newer one. second_hook was obtained while
  // first_filter was still installed, so the pass-on from second_filter must find the end of the
  // chain and not the removed filter.
  EXPECT_EQ(UnhookWindowsHook(WH_MSGFILTER, first_filter), TRUE);
  EXPECT_EQ(UnhookWindowsHook(WH_MSGFILTER, first_filter), FALSE);
  MSG msg{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  CallMsgFilter(&msg, MSGF_DIALOGBOX);
  EXPECT_EQ(calls, (std::vector<int>{2}));
  EXPECT_EQ(UnhookWindowsHook(WH_MSGFILTER, second_filter), TRUE);
  calls.clear();
  EXPECT_EQ(CallMsgFilter(&msg, MSGF_DIALOGBOX), FALSE);
  EXPECT_TRUE(calls.empty());
}

// A variable holding null and no variable at all both count as the end of the chain.
TEST_F(HookChain, DefHookProcAtTheEndOfTheChainReturnsZero) {
  HHOOK none = nullptr;
  EXPECT_EQ(DefHookProc(0, 0, 0, &none), 0);
  EXPECT_EQ(DefHookProc(0, 0, 0, nullptr), 0);
}

// ---- Registered messages ----

TEST(RegisteredMessages, TheSameNameIgnoringCaseGivesTheSameNumber) {
  HeadlessSession session;
  const UINT help = RegisterWindowMessage("Screen Saver.Lumaterra");
  // Registered messages have numbers from 0xC000 to 0xFFFF, apart from the fixed window messages
  // and those a program numbers itself from WM_USER.
  EXPECT_GE(help, 0xC000u);
  EXPECT_LE(help, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage("SCREEN SAVER.LUMATERRA"), help);
  EXPECT_EQ(RegisterWindowMessage("screen saver.lumaterra"), help);
  const UINT other = RegisterWindowMessage("Screen Saver.Other");
  EXPECT_NE(other, help);
  EXPECT_GE(other, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

}  // namespace
}  // namespace lum::test
