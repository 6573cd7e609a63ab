// The order in which GetMessage hands out what is waiting, and the rules of
// timers: made only when nothing else waits, never two for one timer, and
// still arriving inside a nested (modal) loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "message_log.h"
#include "platform/headless/headless_session.h"
#include "platform/user/timers.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::headless::HeadlessSession;

// Runs the message queue on a virtual clock and compares what a logging window received, or what
// GetMessage and PeekMessage return, with the expected order. A test first arranges posts, input
// or timers, then usually gives the session an end time and calls run(), which dispatches until
// the quit message and returns the window's log. The log and its handler are shared by all tests,
// so SetUp replaces them before it makes the window.
class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A whole new log also drops the last test's handler, whose captured references point to
    // locals that are gone.
    message_log() = MessageLog{};
    register_logging_class("Log");
    // A hidden window: no paint or activation traffic unless a case asks.
    window_ = create_logging_window("Log", WS_POPUP, 0, 0, 0, 100, 100);
    ASSERT_NE(window_, nullptr);
    // Drops the messages sent while the window was created, so the lists hold only what a test
    // causes.
    message_log().clear();
  }

  // Runs the loop until the quit message; the messages the window got.
  std::vector<UINT> run() {
    session_.run_message_loop();
    return message_log().messages_to(window_);
  }

  HeadlessSession session_;
  HWND window_ = nullptr;
};

// `arrange` must also provide for the end of the run, by quit_after or PostQuitMessage, because
// the test calls run() straight after it.
struct OrderCase {
  const char* name;
  std::function<void(HeadlessSession&, HWND)> arrange;
  std::vector<UINT> expected;
};

class MessageOrder : public MessageQueueTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MessageOrder, GetMessageTakesInThePlatformsOrder) {
  const OrderCase& c = GetParam();
  c.arrange(session_, window_);
  const std::vector<UINT> got = run();
  EXPECT_EQ(got, c.expected) << c.name << ": expected " << message_names(c.expected) << ", got "
                             << message_names(got);
}

// With 0 the run ends at the present time and delivers only what already waits; a larger value
// lets the clock go on so that timers come due.
void quit_after(HeadlessSession& s, std::uint64_t ms) { s->run_for(ms); }

const OrderCase kOrderCases[] = {
    {"posted messages keep their order",
     [](HeadlessSession& s, HWND w) {
       PostMessage(w, WM_USER, 0, 0);
       PostMessage(w, WM_USER + 1, 0, 0);
       PostMessage(w, WM_USER + 2, 0, 0);
       quit_after(s, 0);
     },
     {WM_USER, WM_USER + 1, WM_USER + 2}},
    {"a message posted before a send arrives after the sent one",
     [](HeadlessSession& s, HWND w) {
       PostMessage(w, WM_USER, 0, 0);
       // SendMessage calls the window procedure before it returns, while the posted message waits
       // for the loop.
       SendMessage(w, WM_USER + 1, 0, 0);
       quit_after(s, 0);
     },
     {WM_USER + 1, WM_USER}},
    {"posted messages come before waiting input",
     [](HeadlessSession& s, HWND w) {
       ShowWindow(w, SW_SHOWNA);
       SetFocus(w);
       // Showing the window leaves it in need of painting; without this a WM_PAINT would join the
       // expected messages.
       ValidateRect(w, nullptr);
       message_log().clear();
       s->key_down(VK_F5);
       PostMessage(w, WM_USER, 0, 0);
       quit_after(s, 0);
     },
     {WM_USER, WM_KEYDOWN}},
    {"the quit message comes after posted messages",
     [](HeadlessSession&, HWND w) {
       PostMessage(w, WM_USER, 0, 0);
       // The quit waits until the posted messages are gone, so even the one posted after it is
       // still delivered.
       PostQuitMessage(0);
       PostMessage(w, WM_USER + 1, 0, 0);
     },
     {WM_USER, WM_USER + 1}},
    {"a due timer waits for the posted messages",
     [](HeadlessSession& s, HWND w) {
       SetTimer(w, 7, 100, nullptr);
       // Moves the clock without dispatching, so the timer is already due when the messages are
       // posted.
       s->advance(100);
       PostMessage(w, WM_USER, 0, 0);
       PostMessage(w, WM_USER + 1, 0, 0);
       quit_after(s, 0);
     },
     {WM_USER, WM_USER + 1, WM_TIMER}},
    {"a window's paint comes before a due timer",
     [](HeadlessSession& s, HWND w) {
       ShowWindow(w, SW_SHOWNA);
       SetTimer(w, 7, 100, nullptr);
       s->advance(100);
       InvalidateRect(w, nullptr, FALSE);
       message_log().clear();
       quit_after(s, 0);
     },
     {WM_PAINT, WM_TIMER}},
    {"a timer that fell behind gives one tick, not a backlog",
     [](HeadlessSession& s, HWND w) {
       SetTimer(w, 7, 100, nullptr);
       // Five intervals have passed by 550, yet one tick is delivered.
       s->advance(550);
       quit_after(s, 0);
     },
     {WM_TIMER}},
    {"ticks at each interval while the program waits",
     [](HeadlessSession& s, HWND w) {
       SetTimer(w, 7, 100, nullptr);
       // Ticks fall at 100, 200 and 300; the next, at 400, lies beyond the end.
       quit_after(s, 350);
     },
     {WM_TIMER, WM_TIMER, WM_TIMER}},
    {"a killed timer gives no more ticks",
     [](HeadlessSession& s, HWND w) {
       SetTimer(w, 7, 100, nullptr);
       s->advance(150);
       // The tick due at 100 has not been dispatched yet, and killing the timer takes that one
       // away too.
       KillTimer(w, 7);
       quit_after(s, 1000);
     },
     {}},
    {"setting the same timer again restarts its interval",
     [](HeadlessSession& s, HWND w) {
       SetTimer(w, 7, 100, nullptr);
       s->advance(90);
       SetTimer(w, 7, 100, nullptr);
       quit_after(s, 150);  // now 90; due at 190, not 100; the run ends at 240
     },
     {WM_TIMER}},
};

INSTANTIATE_TEST_SUITE_P(Table, MessageOrder, ::testing::ValuesIn(kOrderCases),
                         ByCaseName{});

TEST_F(MessageQueueTest, TicksComeAtWholeIntervalsOfTheVirtualClock) {
  std::vector<DWORD> tick_times;
  message_log().handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_TIMER) tick_times.push_back(GetTickCount());
    return false;
  };
  SetTimer(window_, 200, 1000, nullptr);
  session_->run_for(3500);
  run();
  EXPECT_EQ(tick_times, (std::vector<DWORD>{1000, 2000, 3000}));
}

TEST_F(MessageQueueTest, AMissedTickIsNotMadeUpAndTheRhythmStays) {
  std::vector<DWORD> tick_times;
  message_log().handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_TIMER) {
      tick_times.push_back(GetTickCount());
      // The ticks for 2000 and 3000 come due inside this call and merge into the single one at
      // 3500.
      if (tick_times.size() == 1) session_->advance(2500);  // a long handler
    }
    return false;
  };
  SetTimer(window_, 1, 1000, nullptr);
  session_->run_until(5500);
  run();
  // 1000, then the handler ran until 3500: one tick at once, then 4000, 5000.
  EXPECT_EQ(tick_times, (std::vector<DWORD>{1000, 3500, 4000, 5000}));
}

TEST_F(MessageQueueTest, TicksKeepArrivingInsideANestedLoop) {
  HWND other = create_logging_window("Log", WS_POPUP, 0, 0, 0, 10, 10);
  int outer_ticks = 0;
  int inner_ticks = 0;
  bool nested = false;
  // The inner DispatchMessage enters this same handler again; `nested` tells which loop delivered
  // the tick.
  message_log().handler = [&](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m != WM_TIMER) return false;
    if (nested) {
      ++inner_ticks;
      // A posted message goes ahead of timers, so the inner loop meets it before a fourth tick can
      // come.
      if (inner_ticks == 3) PostMessage(other, WM_USER, 0, 0);
      return true;
    }
    ++outer_ticks;
    if (hwnd == window_ && outer_ticks == 1) {
      // A modal loop of its own, as a dialog box runs, until WM_USER.
      nested = true;
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_USER) break;
        DispatchMessage(&msg);
      }
      nested = false;
    }
    return true;
  };
  SetTimer(window_, 1, 100, nullptr);
  session_->run_for(1000);
  run();
  EXPECT_EQ(inner_ticks, 3) << "ticks dispatched inside the nested loop";
  // The outer loop takes the tick at 100, the inner one those at 200, 300 and 400, and the outer
  // resumes at 500.
  EXPECT_GT(outer_ticks, 1) << "the outer loop goes on after the nested one";
}

TEST_F(MessageQueueTest, TimerCallbacksRunFromDispatchMessage) {
  // The callback is a plain function pointer, so its lambda can capture nothing and needs statics.
  // They are reset below because an initialiser runs only once, even if the test is repeated.
  static int calls = 0;
  static UINT seen_id = 0;
  calls = 0;
  const UINT id = SetTimer(nullptr, 0, 50, [](HWND, UINT msg, UINT timer, DWORD) {
    if (msg == WM_TIMER) ++calls;
    seen_id = timer;
  });
  ASSERT_NE(id, 0u);
  session_->run_for(120);
  run();
  // With an interval of 50 and an end at 120, the ticks are those at 50 and 100.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen_id, id);
}

TEST_F(MessageQueueTest, SetTimerFailsWhenTheSystemHasNoTimersLeft) {
  platform::user::set_timer_capacity(1);
  EXPECT_NE(SetTimer(window_, 1, 100, nullptr), 0u);
  EXPECT_EQ(SetTimer(window_, 2, 100, nullptr), 0u);
  // The one slot is taken by the pair of window_ and id 1, so setting that pair again replaces it,
  // while another id or a timer without a window needs a second slot.
  EXPECT_NE(SetTimer(window_, 1, 200, nullptr), 0u) << "the same timer again needs no new one";
  EXPECT_EQ(SetTimer(nullptr, 0, 100, nullptr), 0u);
}

TEST_F(MessageQueueTest, SetTimerReturnsTheIdForAWindowTimer) {
  EXPECT_EQ(SetTimer(window_, 200, 1000, nullptr), 200u);
  EXPECT_EQ(KillTimer(window_, 200), TRUE);
  EXPECT_EQ(KillTimer(window_, 200), FALSE);
}

TEST_F(MessageQueueTest, TheQuitMessageCarriesTheExitCode) {
  PostQuitMessage(7);
  MSG msg{};
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageQueueTest, ARunWithNothingLeftToComeEndsTheLoop) {
  MSG msg{};
  // Nothing is posted and no timer runs, so GetMessage answers with a quit instead of waiting for
  // ever.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(MessageQueueTest, PeekMessageLeavesOrTakes) {
  PostMessage(window_, WM_USER, 0, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  // Shows that PM_REMOVE took the message, while PM_NOREMOVE had left it for the second call.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, MessagesForADestroyedWindowAreDropped) {
  PostMessage(window_, WM_USER, 0, 0);
  DestroyWindow(window_);
  // Clears what the destruction itself logged; the count below then covers only the run.
  message_log().clear();
  session_->run_for(0);
  session_.run_message_loop();
  EXPECT_EQ(message_log().count(WM_USER), 0);
  EXPECT_EQ(PostMessage(window_, WM_USER, 0, 0), FALSE);
}

TEST_F(MessageQueueTest, TheMessageFilterLeavesOtherMessagesQueued) {
  HWND other = create_logging_window("Log", WS_POPUP, 0, 0, 0, 10, 10);
  PostMessage(other, WM_USER, 0, 0);
  PostMessage(window_, WM_USER + 1, 0, 0);
  MSG msg{};
  // The older message belongs to `other`, so the window filter passes over it and leaves it in the
  // queue.
  ASSERT_TRUE(GetMessage(&msg, window_, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  // The last two arguments are an inclusive range of message numbers, here WM_USER alone; 0 and 0
  // above set no range.
  ASSERT_TRUE(GetMessage(&msg, nullptr, WM_USER, WM_USER));
  EXPECT_EQ(msg.hwnd, other);
}

}  // namespace
}  // namespace lum::test
