// The F1 hook: what it passes on, what it takes, where it posts.
#include "host/help_hook.h"
#include "render/saver_globals.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

int earlier_hook_calls = 0;
// Answers 7, a value apart from the 0 and 1 the tested hook gives itself, so a 7 shows that the
// call was passed on.
LRESULT CALLBACK earlier_hook(int, WPARAM, LPARAM) {
  ++earlier_hook_calls;
  return 7;
}

BOOL CALLBACK plain_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class HelpHook : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    earlier_hook_calls = 0;
    // The earlier hook goes in first, so that the second SetWindowsHook returns it and
    // PreviousMsgFilterHook holds where to pass calls on.
    SetWindowsHook(WH_MSGFILTER, earlier_hook);
    PreviousMsgFilterHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    HelpMessage = RegisterWindowMessage(SaverSection);
    dialog_ = CreateDialog(SaverInstance, MAKEINTRESOURCE(DLG_SCRNSAVECONFIGURE), nullptr, plain_proc);
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    UnhookWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    UnhookWindowsHook(WH_MSGFILTER, earlier_hook);
    HostTest::TearDown();
  }
  // Calls the hook function directly with a message built here, so the result is the hook's own
  // answer and no message loop is needed.
  LRESULT offer(int code, HWND hwnd, UINT message, WPARAM wParam) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    return HELPMESSAGEFILTERHOOKFUNCTION(code, 0, reinterpret_cast<LPARAM>(&msg));
  }
  // The window the help message was posted to, or none.
  HWND posted_help() {
    MSG msg;
    // The one-message range leaves the rest of the queue alone; PM_REMOVE keeps a found message
    // from being seen twice.
    if (!PeekMessage(&msg, nullptr, HelpMessage, HelpMessage, PM_REMOVE)) return nullptr;
    return msg.hwnd;
  }
  HWND dialog_ = nullptr;
};

TEST_F(HelpHook, F1OnAControlPostsTheHelpMessageToTheDialogItself) {
  EXPECT_EQ(offer(MSGF_DIALOGBOX, GetDlgItem(dialog_, IDC_SHOW_MOON), WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(posted_help(), dialog_);
  EXPECT_EQ(earlier_hook_calls, 0) << "the key goes no further";
}

TEST_F(HelpHook, F1WithoutAWindowPostsNothingButIsTaken) {
  EXPECT_EQ(offer(MSGF_DIALOGBOX, nullptr, WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(posted_help(), nullptr);
}

// Each offer misses by one condition: F2 is another key, WM_KEYUP another message, -1 a negative
// code although F1 is down.
TEST_F(HelpHook, OtherMessagesAndNegativeCodesGoOnToTheEarlierHook) {
  EXPECT_EQ(offer(MSGF_DIALOGBOX, dialog_, WM_KEYDOWN, VK_F2), 7);
  EXPECT_EQ(offer(MSGF_DIALOGBOX, dialog_, WM_KEYUP, VK_F1), 7);
  EXPECT_EQ(offer(-1, dialog_, WM_KEYDOWN, VK_F1), 7);
  EXPECT_EQ(earlier_hook_calls, 3);
  EXPECT_EQ(posted_help(), nullptr);
}

// Zero instead of 7 tells these answers from a pass to the earlier hook.
TEST_F(HelpHook, OtherFilterCodesAreAnsweredWithZeroAndNotPassedOn) {
  EXPECT_EQ(offer(MSGF_MESSAGEBOX, dialog_, WM_KEYDOWN, VK_F1), 0);
  EXPECT_EQ(offer(MSGF_MENU, dialog_, WM_KEYDOWN, VK_F2), 0);
  EXPECT_EQ(earlier_hook_calls, 0);
  EXPECT_EQ(posted_help(), nullptr);
}

}  // namespace
}  // namespace lum::test
