// Keyboard and mouse input from the backend as the platform's messages,
// and the desktop's keyboard focus as the activation.
#include <gtest/gtest.h>

#include "message_log.h"
#include "platform/headless/headless_session.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::InputEvent;
using platform::headless::HeadlessSession;

// Tests make a window of a logging class, queue events with session_->, which reaches the backend,
// and then run the message loop and look at the log. The two classes differ only in CS_DBLCLKS, so
// a difference between them comes from that style.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by all the tests, so each starts it afresh.
    message_log() = MessageLog{};
    register_logging_class("Clicks", CS_DBLCLKS);
    register_logging_class("Plain", 0);
  }
  // Covers the whole 1024 by 768 screen, so that a mouse event at any point of it falls on this
  // window.
  HWND full_screen(const char* cls) {
    return CreateWindowEx(WS_EX_TOPMOST, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                          nullptr, nullptr);
  }
  // The input messages the loop dispatched (translated, as a program's loop does).
  std::vector<UINT> input_messages() {
    // Drops what creating the window logged. The events themselves are still waiting in the
    // backend and are logged once the loop runs.
    message_log().clear();
    session_->run_for(10000);
    session_.run_message_loop();
    std::vector<UINT> out;
    // Filters only the returned list; the log keeps every entry, so a test can look at wParam or
    // hwnd afterwards.
    for (UINT m : message_log().messages())
      if ((m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST)) out.push_back(m);
    return out;
  }
  HeadlessSession session_;
};

// press_key takes the key's code, 'A', whichever case is typed; with no Shift the character is
// 'a'. WM_CHAR comes between the two key messages because the loop translates the press as it
// takes it.
TEST_F(InputTest, KeysGoToTheFocusAndTypeCharacters) {
  HWND w = full_screen("Plain");
  session_->press_key('A');
  EXPECT_EQ(input_messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  for (const auto& e : message_log().entries) {
    if (e.message == WM_CHAR) {
      EXPECT_EQ(e.wParam, static_cast<WPARAM>('a'));
    }
    if (e.message == WM_KEYDOWN) {
      EXPECT_EQ(e.hwnd, w);
    }
  }
}

TEST_F(InputTest, ShiftMakesCapitals) {
  full_screen("Plain");
  session_->key_down(VK_SHIFT);
  session_->press_key('Q');
  session_->key_up(VK_SHIFT);
  // Called to run the loop; the test reads the characters from the log instead of the returned
  // list. Shift itself types none, so just the one Q is expected.
  input_messages();
  std::vector<WPARAM> chars;
  for (const auto& e : message_log().entries)
    if (e.message == WM_CHAR) chars.push_back(e.wParam);
  EXPECT_EQ(chars, (std::vector<WPARAM>{'Q'}));
}

TEST_F(InputTest, AltMakesSystemKeys) {
  full_screen("Plain");
  session_->key_down(VK_MENU);
  session_->press_key('X');
  session_->key_up(VK_MENU);
  // In order: Alt down, X down, X's character, X up, Alt up. Alt gives no character, and X counts
  // as a system key because Alt is held.
  EXPECT_EQ(input_messages(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP}));
}

TEST_F(InputTest, WithoutAFocusTheActiveWindowHearsSystemKeys) {
  HWND w = full_screen("Plain");
  // The window stays active but no window has the focus. Keys then go to the active window in
  // their system form, even with Alt up.
  SetFocus(nullptr);
  session_->press_key(VK_F1);
  EXPECT_EQ(input_messages(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
  EXPECT_EQ(message_log().entries.front().hwnd, w);
}

// Two left clicks, the second gap_ms later and dx pixels to the right, and the button messages
// they must give.
struct ClickCase {
  const char* name;
  const char* window_class;
  std::uint64_t gap_ms;
  int dx;
  std::vector<UINT> expected;
};

// InputTest is a test class already, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second ::testing::Test base.
class DoubleClicks : public InputTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClicks, SecondPressIsADoubleClickOnlyWhenTheClassAsks) {
  const ClickCase& c = GetParam();
  full_screen(c.window_class);
  session_->click(InputEvent::Button::Left, 100, 100);
  session_->click(InputEvent::Button::Left, 100 + c.dx, 100, c.gap_ms);
  std::vector<UINT> got = input_messages();
  // Movement is left out, since whether the pointer moves before a click differs between the
  // cases: it does with dx 5 and not with dx 0.
  std::erase(got, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(got, c.expected) << c.name << ": got " << message_names(got);
}

// Each later row breaks one condition of the first: the class's style, the time (600 ms is too
// long, 200 is not) or the distance (5 pixels is too far, though 100 ms is quick). A double click
// replaces only the second press; its release stays WM_LBUTTONUP.
const ClickCase kClickCases[] = {
    {"quick second press on a CS_DBLCLKS window", "Clicks", 200, 0,
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
    {"quick second press without CS_DBLCLKS", "Plain", 200, 0,
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"second press after the double-click time", "Clicks", 600, 0,
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"second press too far away", "Clicks", 100, 5,
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
};

INSTANTIATE_TEST_SUITE_P(Table, DoubleClicks, ::testing::ValuesIn(kClickCases),
                         lum::test::ByCaseName{});

TEST_F(InputTest, TheOtherButtonsAndMovement) {
  full_screen("Plain");
  // Puts the pointer where both clicks fall, so that they add no movement of their own.
  session_->move_mouse(10, 10);
  session_->move_mouse(10, 10);  // no movement, no message
  session_->click(InputEvent::Button::Right, 10, 10);
  session_->click(InputEvent::Button::Middle, 10, 10);
  EXPECT_EQ(input_messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN,
                                                 WM_MBUTTONUP}));
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndFollowWmSetCursor) {
  HWND w = CreateWindowEx(0, "Plain", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 200, nullptr, nullptr, nullptr,
                          nullptr);
  session_->button_down(InputEvent::Button::Left, 130, 90);
  // With nothing left to paint, no WM_PAINT gets in among the messages compared below.
  ValidateRect(w, nullptr);
  message_log().clear();
  session_->run_for(0);
  session_.run_message_loop();
  std::vector<UINT> got = message_log().messages(true);
  // Hit tests and movement come along with the press but are not the point here; what must hold is
  // that WM_SETCURSOR comes before the button message.
  std::erase(got, static_cast<UINT>(WM_NCHITTEST));
  std::erase(got, static_cast<UINT>(WM_MOUSEMOVE));
  ASSERT_EQ(got, (std::vector<UINT>{WM_SETCURSOR, WM_LBUTTONDOWN})) << message_names(got);
  for (const auto& e : message_log().entries) {
    if (e.message != WM_LBUTTONDOWN) continue;
    EXPECT_EQ(e.hwnd, w);
    // The window's corner is at (100, 50) and a bare popup has no frame, so the screen's (130, 90)
    // is (30, 40) in the client area. GetCursorPos below still gives the screen's coordinates.
    EXPECT_EQ(LOWORD(e.lParam), 30);
    EXPECT_EQ(HIWORD(e.lParam), 40);
    EXPECT_EQ(e.wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
  }
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 130);
  EXPECT_EQ(p.y, 90);
}

TEST_F(InputTest, KeyStateFollowsTheKeys) {
  full_screen("Plain");
  session_->key_down(VK_SHIFT);
  input_messages();
  // The high bit of the 16-bit state means down, which makes the value negative. The state follows
  // the messages the program has taken, so the loop must run after each change and before each
  // check.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  session_->key_up(VK_SHIFT);
  input_messages();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// The desktop's keyboard focus leaving the program takes the activation
// from the active window; coming back, it gives it back to that window
// unless, meanwhile, the program closed it or activated another.
struct DesktopFocusCase {
  const char* name;
  // Plain function pointers, so the lambdas in the table can capture nothing and get the windows
  // as arguments.
  void (*before_leaving)(HWND first, HWND second);  // null: nothing
  void (*while_away)(HWND first, HWND second);      // null: nothing
  // A number instead of a handle, because the windows do not exist until the test runs.
  int active_after;                                 // 0: none, 1: first, 2: second
};

class DesktopFocus : public InputTest, public ::testing::WithParamInterface<DesktopFocusCase> {
 protected:
  // Lets the program take the change of focus queued just before; without it the activation would
  // be checked too early.
  void run() {
    session_->run_for(0);
    session_.run_message_loop();
  }
};

TEST_P(DesktopFocus, MovesTheActivation) {
  const DesktopFocusCase& c = GetParam();
  HWND first = create_logging_window("Plain", WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 100);
  HWND second = create_logging_window("Plain", WS_POPUP | WS_VISIBLE, 0, 200, 0, 100, 100);
  // Fixes the starting point, whichever of the two windows was activated on creation.
  SetActiveWindow(first);
  if (c.before_leaving != nullptr) c.before_leaving(first, second);
  session_->lose_focus();
  run();
  EXPECT_EQ(GetActiveWindow(), nullptr) << c.name << ": active while the focus is away";
  if (c.while_away != nullptr) c.while_away(first, second);
  session_->regain_focus();
  run();
  const HWND expected = c.active_after == 1 ? first : c.active_after == 2 ? second : nullptr;
  EXPECT_EQ(GetActiveWindow(), expected) << c.name << ": active once the focus is back (first " << first
                                         << ", second " << second << ")";
}

// The second row expects no active window although the other one still exists: the activation goes
// back to the window that lost it or to none, and is not passed on. The last row expects none
// because there was none to give back.
const DesktopFocusCase kDesktopFocusCases[] = {
    {"nothing happens while the focus is away", nullptr, nullptr, 1},
    {"the window that lost the activation is destroyed meanwhile", nullptr,
     [](HWND first, HWND) { DestroyWindow(first); }, 0},
    {"another window is activated meanwhile", nullptr, [](HWND, HWND second) { SetActiveWindow(second); }, 2},
    {"no window was active when the focus left", [](HWND, HWND) { SetActiveWindow(nullptr); }, nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, DesktopFocus, ::testing::ValuesIn(kDesktopFocusCases), lum::test::ByCaseName{});

}  // namespace
}  // namespace lum::test
