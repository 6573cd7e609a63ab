// The tracking modes (the combo box's open list, the system menu, the Move
// command by the keys and by a drag on the caption) end when the mouse is
// taken from them, as Windows 3.1's do: as if Escape was pressed, nothing
// chosen and the window put back where the move began, the capture left
// with whoever took it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "message_log.h"
#include "platform/headless/headless_session.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::InputEvent;
using platform::headless::HeadlessSession;

enum class Mode { ComboList, SystemMenu, MoveByKeys, MoveByDrag };
// Who takes the capture from the mode: nobody (ReleaseCapture), another
// window (SetCapture), or none is taken and the mode ends by its input.
enum class Taker { Nobody, AnotherWindow, NoneTaken };

struct CaptureCase {
  const char* name;
  Mode mode;
  Taker taker;
  const char* expected;  // what the mode left, as state_after() tells it
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

constexpr UINT kTakeTimer = 7;
constexpr UINT kTakenAfter = 100;            // the capture goes this long after the mode began
constexpr std::uint64_t kEndingAfter = 200;  // the input that would end the mode comes then
constexpr int kComboId = 5;
const POINT kPointer{250, 200};  // in the owner's client area

class CaptureLoss : public ::testing::TestWithParam<CaptureCase> {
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

  void take_the_capture_later() {
    const Taker taker = GetParam().taker;
    const HWND other = other_;
    message_log().handler = [taker, other](HWND hwnd, UINT m, WPARAM w, LPARAM, LRESULT&) {
      if (m != WM_TIMER || w != kTakeTimer) return false;
      KillTimer(hwnd, kTakeTimer);
      if (taker == Taker::Nobody) ReleaseCapture();
      if (taker == Taker::AnotherWindow) SetCapture(other);
      return true;
    };
    SetTimer(owner_, kTakeTimer, kTakenAfter, nullptr);
  }

  // A change first, then what would end the mode with it kept.
  void script_input(Mode mode) {
    const std::uint64_t rest = kEndingAfter - 50;
    switch (mode) {
      case Mode::ComboList:
        session_->press_key(VK_DOWN, 50);
        session_->press_key(VK_RETURN, rest);
        break;
      case Mode::SystemMenu:
        session_->press_key(VK_DOWN, 50);
        session_->press_key('C', rest);
        break;
      case Mode::MoveByKeys:
        session_->press_key(VK_RIGHT, 50);
        session_->press_key(VK_RETURN, rest);
        break;
      case Mode::MoveByDrag:
        session_->move_mouse(kPointer.x + 20, kPointer.y + 10, 50);
        session_->button_up(InputEvent::Button::Left, kPointer.x + 20, kPointer.y + 10, rest);
        break;
    }
  }

  void begin(Mode mode) {
    switch (mode) {
      case Mode::ComboList: SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0); break;
      case Mode::SystemMenu: SendMessage(owner_, WM_SYSCOMMAND, SC_KEYMENU, ' '); break;
      case Mode::MoveByKeys: SendMessage(owner_, WM_SYSCOMMAND, SC_MOVE, 0); break;
      case Mode::MoveByDrag: SendMessage(owner_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0); break;
    }
  }

  std::string state_after(Mode mode) const {
    switch (mode) {
      case Mode::ComboList: {
        const bool open = SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0;
        return "choice " + std::to_string(SendMessage(combo_, CB_GETCURSEL, 0, 0)) + (open ? ", open" : ", closed") +
               (closed_up() ? ", told" : ", not told");
      }
      case Mode::SystemMenu:
        return IsWindow(owner_) && !commanded() ? "no command" : "a command";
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
  // A system command other than the one that opened the menu.
  bool commanded() const {
    for (const LoggedMessage& e : message_log().entries)
      if (e.message == WM_SYSCOMMAND && (e.wParam & 0xFFF0) != SC_KEYMENU) return true;
    return false;
  }

  HeadlessSession session_;
  HWND owner_ = nullptr;
  HWND other_ = nullptr;
  HWND combo_ = nullptr;
  RECT start_{};
};

TEST_P(CaptureLoss, EndsTheModeAsEscapeWouldWhenTheCaptureGoes) {
  const CaptureCase& c = GetParam();
  take_the_capture_later();
  script_input(c.mode);
  session_->run_for(1000);
  const std::uint64_t began = session_->now_ms();
  begin(c.mode);
  const std::uint64_t lasted = session_->now_ms() - began;
  const std::uint64_t expected_lasted = c.taker == Taker::NoneTaken ? kEndingAfter : kTakenAfter;
  EXPECT_EQ(lasted, expected_lasted) << c.name << ": the mode lasted " << lasted << " ms, expected "
                                     << expected_lasted;
  EXPECT_EQ(state_after(c.mode), c.expected) << c.name;
  const HWND expected_capture = c.taker == Taker::AnotherWindow ? other_ : nullptr;
  EXPECT_EQ(GetCapture(), expected_capture) << c.name << ": the capture was given back over the taker's";
}

const CaptureCase kCaptureCases[] = {
    {"combo list, capture kept", Mode::ComboList, Taker::NoneTaken, "choice 1, closed, told"},
    {"combo list, capture released", Mode::ComboList, Taker::Nobody, "choice 0, closed, told"},
    {"combo list, capture taken", Mode::ComboList, Taker::AnotherWindow, "choice 0, closed, told"},
    {"system menu, capture kept", Mode::SystemMenu, Taker::NoneTaken, "a command"},
    {"system menu, capture released", Mode::SystemMenu, Taker::Nobody, "no command"},
    {"system menu, capture taken", Mode::SystemMenu, Taker::AnotherWindow, "no command"},
    {"move by keys, capture kept", Mode::MoveByKeys, Taker::NoneTaken, "moved by 8,0"},
    {"move by keys, capture released", Mode::MoveByKeys, Taker::Nobody, "moved by 0,0"},
    {"move by keys, capture taken", Mode::MoveByKeys, Taker::AnotherWindow, "moved by 0,0"},
    {"move by drag, capture kept", Mode::MoveByDrag, Taker::NoneTaken, "moved by 20,10"},
    {"move by drag, capture released", Mode::MoveByDrag, Taker::Nobody, "moved by 0,0"},
    {"move by drag, capture taken", Mode::MoveByDrag, Taker::AnotherWindow, "moved by 0,0"},
};

INSTANTIATE_TEST_SUITE_P(Table, CaptureLoss, ::testing::ValuesIn(kCaptureCases), ByCaseName{});

}  // namespace
}  // namespace lum::test
