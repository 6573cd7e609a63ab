// The tracking modes (the combo box's open list, the system menu, the Move
// command by the keys and by a drag on the caption) end when the mouse is
// taken from them, as Windows 3.1's do: as if Escape was pressed, nothing
// chosen and the window put back where the move began, the capture left
// with whoever took it. They end too when the window they serve goes, and
// no popup outlives its mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "message_log.h"
#include "platform/headless/headless_session.h"
#include "platform/user/window.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::InputEvent;
using platform::headless::HeadlessSession;

enum class Mode { ComboList, SystemMenu, MoveByKeys, MoveByDrag };
// What happens while the mode runs: the capture released (ReleaseCapture)
// or taken by another window (SetCapture), the window whose mode it is
// destroyed, or nothing, and the mode ends by its input.
enum class Event { CaptureReleased, CaptureTaken, OwnerDestroyed, Nothing };

struct EndCase {
  const char* name;
  Mode mode;
  Event event;
  const char* expected;  // what the mode left, as state_after() tells it
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Since the mode began: the input that changes the choice or the place,
// the event, and the input that would end the mode with the change kept.
constexpr std::uint64_t kChangeAfter = 50;
constexpr UINT kEventAfter = 100;
constexpr std::uint64_t kEndingAfter = 200;
constexpr UINT kEventTimer = 7;
constexpr int kComboId = 5;
const POINT kPointer{250, 200};  // in the owner's client area

class ModeEnd : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    message_log() = MessageLog{};
    register_logging_class("Owner");
    other_ = create_logging_window("Owner", WS_POPUP | WS_VISIBLE, 0, 600, 100, 100, 100);
    owner_ = create_logging_window("Owner", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 100, 100,
                                   300, 200);
    combo_ = CreateWindowEx(0, "combobox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 100, owner_,
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kComboId)), nullptr, nullptr);
    ASSERT_NE(combo_, nullptr);
    for (const char* item : {"first", "second", "third"})
      SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(combo_, CB_SETCURSEL, 0, 0);
    SetFocus(GetParam().mode == Mode::ComboList ? combo_ : owner_);
    GetWindowRect(owner_, &start_);
    // The pointer is where the mode finds it before the mode begins.
    session_->move_mouse(kPointer.x, kPointer.y);
    session_->run_for(10);
    session_.run_message_loop();
    message_log().clear();
  }

  void happen_later() {
    const Event event = GetParam().event;
    const HWND other = other_;
    message_log().handler = [event, other](HWND hwnd, UINT m, WPARAM w, LPARAM, LRESULT&) {
      if (m != WM_TIMER || w != kEventTimer) return false;
      KillTimer(hwnd, kEventTimer);
      if (event == Event::CaptureReleased) ReleaseCapture();
      if (event == Event::CaptureTaken) SetCapture(other);
      if (event == Event::OwnerDestroyed) DestroyWindow(hwnd);
      return true;
    };
    SetTimer(owner_, kEventTimer, kEventAfter, nullptr);
  }

  // A change first, then what would end the mode with it kept.
  void script_input(Mode mode) {
    const std::uint64_t rest = kEndingAfter - kChangeAfter;
    switch (mode) {
      case Mode::ComboList:
        session_->press_key(VK_DOWN, kChangeAfter);
        session_->press_key(VK_RETURN, rest);
        break;
      case Mode::SystemMenu:
        session_->press_key(VK_DOWN, kChangeAfter);
        session_->press_key('C', rest);
        break;
      case Mode::MoveByKeys:
        session_->press_key(VK_RIGHT, kChangeAfter);
        session_->press_key(VK_RETURN, rest);
        break;
      case Mode::MoveByDrag:
        session_->move_mouse(kPointer.x + 20, kPointer.y + 10, kChangeAfter);
        session_->button_up(InputEvent::Button::Left, kPointer.x + 20, kPointer.y + 10, rest);
        break;
    }
  }

  void begin(Mode mode) {
    switch (mode) {
      case Mode::ComboList: SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0); break;
      case Mode::SystemMenu: command(SC_KEYMENU, ' '); break;
      case Mode::MoveByKeys: command(SC_MOVE, 0); break;
      case Mode::MoveByDrag: command(SC_MOVE | HTCAPTION, 0); break;
    }
  }
  void command(WPARAM command, LPARAM l) {
    opening_command_ = command;
    SendMessage(owner_, WM_SYSCOMMAND, command, l);
  }

  std::string state_after(Mode mode) const {
    if (!IsWindow(owner_)) return commanded() ? "a command" : "gone";
    switch (mode) {
      case Mode::ComboList: {
        const bool open = SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0;
        return "choice " + std::to_string(SendMessage(combo_, CB_GETCURSEL, 0, 0)) + (open ? ", open" : ", closed") +
               (closed_up() ? ", told" : ", not told");
      }
      case Mode::SystemMenu:
        return commanded() ? "a command" : "no command";
      case Mode::MoveByKeys:
      case Mode::MoveByDrag: {
        RECT now{};
        GetWindowRect(owner_, &now);
        return "moved by " + std::to_string(now.left - start_.left) + "," + std::to_string(now.top - start_.top);
      }
    }
    return "";
  }

  bool closed_up() const {
    for (const LoggedMessage& e : message_log().entries)
      if (e.hwnd == owner_ && e.message == WM_COMMAND && HIWORD(e.lParam) == CBN_CLOSEUP) return true;
    return false;
  }
  // A system command other than the one that began the mode.
  bool commanded() const {
    for (const LoggedMessage& e : message_log().entries)
      if (e.message == WM_SYSCOMMAND && e.wParam != opening_command_) return true;
    return false;
  }

  // The windows of the list's and the menu's classes still there.
  static int popups_left() {
    int n = 0;
    for (HWND h : platform::user::top_levels()) {
      const platform::user::Window* w = platform::user::find_window(h);
      const bool popup = w != nullptr && w->window_class != nullptr &&
                         (w->window_class->name == "ComboLBox" || w->window_class->name == "#32768");
      n += popup ? 1 : 0;
    }
    return n;
  }

  HeadlessSession session_;
  HWND owner_ = nullptr;
  HWND other_ = nullptr;
  HWND combo_ = nullptr;
  RECT start_{};
  WPARAM opening_command_ = 0;
};

TEST_P(ModeEnd, EndsAsEscapeWouldWhenTheCaptureGoesAndAtOnceWhenItsWindowGoes) {
  const EndCase& c = GetParam();
  happen_later();
  script_input(c.mode);
  session_->run_for(1000);
  const std::uint64_t began = session_->now_ms();
  begin(c.mode);
  const std::uint64_t lasted = session_->now_ms() - began;
  const std::uint64_t expected_lasted = c.event == Event::Nothing ? kEndingAfter : kEventAfter;
  EXPECT_EQ(lasted, expected_lasted) << c.name << ": the mode lasted " << lasted << " ms, expected "
                                     << expected_lasted;
  EXPECT_EQ(state_after(c.mode), c.expected) << c.name;
  const HWND expected_capture = c.event == Event::CaptureTaken ? other_ : nullptr;
  EXPECT_EQ(GetCapture(), expected_capture) << c.name << ": the capture was given back over the taker's";
  EXPECT_EQ(popups_left(), 0) << c.name << ": a popup outlived its mode";
}

const EndCase kEndCases[] = {
    {"combo list, nothing", Mode::ComboList, Event::Nothing, "choice 1, closed, told"},
    {"combo list, capture released", Mode::ComboList, Event::CaptureReleased, "choice 0, closed, told"},
    {"combo list, capture taken", Mode::ComboList, Event::CaptureTaken, "choice 0, closed, told"},
    {"combo list, owner destroyed", Mode::ComboList, Event::OwnerDestroyed, "gone"},
    {"system menu, nothing", Mode::SystemMenu, Event::Nothing, "a command"},
    {"system menu, capture released", Mode::SystemMenu, Event::CaptureReleased, "no command"},
    {"system menu, capture taken", Mode::SystemMenu, Event::CaptureTaken, "no command"},
    {"system menu, owner destroyed", Mode::SystemMenu, Event::OwnerDestroyed, "gone"},
    {"move by keys, nothing", Mode::MoveByKeys, Event::Nothing, "moved by 8,0"},
    {"move by keys, capture released", Mode::MoveByKeys, Event::CaptureReleased, "moved by 0,0"},
    {"move by keys, capture taken", Mode::MoveByKeys, Event::CaptureTaken, "moved by 0,0"},
    {"move by keys, window destroyed", Mode::MoveByKeys, Event::OwnerDestroyed, "gone"},
    {"move by drag, nothing", Mode::MoveByDrag, Event::Nothing, "moved by 20,10"},
    {"move by drag, capture released", Mode::MoveByDrag, Event::CaptureReleased, "moved by 0,0"},
    {"move by drag, capture taken", Mode::MoveByDrag, Event::CaptureTaken, "moved by 0,0"},
    {"move by drag, window destroyed", Mode::MoveByDrag, Event::OwnerDestroyed, "gone"},
};

INSTANTIATE_TEST_SUITE_P(Table, ModeEnd, ::testing::ValuesIn(kEndCases), ByCaseName{});

}  // namespace
}  // namespace lum::test
