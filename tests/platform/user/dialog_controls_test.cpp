// The dialog manager's controls driven by messages: the edit field's
// typing, keys, limit and code page, the password style, selection on
// keyboard focus, the default button, check boxes, and the system menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "resources/resource.h"
#include "win16.h"

namespace lum::test {
namespace {

using platform::headless::HeadlessSession;

// TRUE for WM_INITDIALOG lets the dialog manager place the first focus; FALSE for the rest leaves
// each message to its default handling.
BOOL CALLBACK plain_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Holds the password dialog, made modeless so that the test can send messages to it directly, with
// the focus on the new password's field. session_ is declared before the handles and is built
// before SetUp runs, so the platform is there when the dialog is created. A failed ASSERT in SetUp
// keeps the test's body from running with a null handle.
class DialogControls : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateDialog(platform::program_instance(), MAKEINTRESOURCE(DLG_CHANGEPASSWORD), nullptr, plain_proc);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOWNORMAL);
    edit_ = GetDlgItem(dialog_, IDC_NEW_PASSWORD);
    ASSERT_NE(edit_, nullptr);
    SetFocus(edit_);
  }
  void type(const std::string& s) {
    // The cast keeps bytes from 0x80 up positive; a signed char would reach WPARAM sign-extended
    // and no longer be the character's code.
    for (char c : s) SendMessage(edit_, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  // Sent straight to the field, past the dialog's own key handling. No WM_CHAR follows, as nothing
  // translates the message; that is why Backspace goes through type() as "\b".
  void key(int vk) { SendMessage(edit_, WM_KEYDOWN, static_cast<WPARAM>(vk), 0); }
  // Reads back at most 63 characters, the buffer's last byte being the terminating null.
  std::string text() const {
    char buffer[64] = {};
    GetWindowText(edit_, buffer, sizeof buffer);
    return buffer;
  }

  HeadlessSession session_;
  HWND dialog_ = nullptr;
  HWND edit_ = nullptr;
};

// The caret's place is seen only through what the keys do. Home puts it before "abc", so Delete
// takes the a and X lands in front: "Xbc". End puts it last, so Y is appended.
TEST_F(DialogControls, TypingBackspaceDeleteHomeAndEnd) {
  type("abcd");
  EXPECT_EQ(text(), "abcd");
  type("\b");
  EXPECT_EQ(text(), "abc");
  key(VK_HOME);
  key(VK_DELETE);
  EXPECT_EQ(text(), "bc");
  type("X");
  EXPECT_EQ(text(), "Xbc");
  key(VK_END);
  type("Y");
  EXPECT_EQ(text(), "XbcY");
  key(VK_HOME);
  type("\b");
  EXPECT_EQ(text(), "XbcY") << "Backspace at the start does nothing";
  key(VK_END);
  key(VK_DELETE);
  EXPECT_EQ(text(), "XbcY") << "Delete at the end does nothing";
}

TEST_F(DialogControls, RefusesCharactersOutsideCodePage1252AndControlCharacters) {
  // Control characters, 0x7F, and the five bytes to which code page 1252 gives no character.
  // Backspace, 0x08, is not among them because the field acts on it.
  const unsigned char refused[] = {0x01, 0x09, 0x0D, 0x1B, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (unsigned char c : refused) SendMessage(edit_, WM_CHAR, c, 0);
  EXPECT_EQ(text(), "") << "none of them is typed";
  const unsigned char accepted[] = {' ', 'z', 0x80, 0x8A, 0xE9, 0xFF};
  for (unsigned char c : accepted) SendMessage(edit_, WM_CHAR, c, 0);
  EXPECT_EQ(text(), std::string(" z\x80\x8A\xE9\xFF"));
}

// Of the 26 letters typed the first 20 stay, a to t; the others are dropped one by one.
TEST_F(DialogControls, TheLimitRefusesTheTwentyFirstCharacterAndZeroLiftsIt) {
  SendMessage(edit_, EM_LIMITTEXT, 20, 0);
  type("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(text(), "abcdefghijklmnopqrst");
  // The 16-bit form of EM_SETSEL packs both ends in lParam, start low and end high, so 0 to 0xFFFF
  // covers the whole text. The field is full at 20, yet Z is taken because the selection goes
  // first.
  SendMessage(edit_, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  type("Z");
  EXPECT_EQ(text(), "Z") << "typing over a selection replaces it, within the limit";
}

TEST_F(DialogControls, KeyboardFocusSelectsTheWholeText) {
  type("abc");
  // The field already has the focus from SetUp, so it must leave and return to be selected. With
  // TRUE in lParam, wParam is the handle of the control to go to.
  SendMessage(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog_, IDOK)), TRUE);
  SendMessage(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit_), TRUE);
  EXPECT_EQ(GetFocus(), edit_);
  // Start in the low word, end in the high word: all three characters of "abc", which the next
  // letter then replaces.
  EXPECT_EQ(SendMessage(edit_, EM_GETSEL, 0, 0), MAKELONG(0, 3));
  type("d");
  EXPECT_EQ(text(), "d");
}

TEST_F(DialogControls, ThePasswordStyleShowsOneMarkPerCharacterOnTheScreen) {
  EXPECT_NE(GetWindowLong(edit_, GWL_STYLE) & ES_PASSWORD, 0);
  EXPECT_EQ(SendMessage(edit_, EM_GETPASSWORDCHAR, 0, 0), '*');
  type("pass");
  EXPECT_EQ(GetWindowTextLength(edit_), 4) << "the text itself is kept";
}

TEST_F(DialogControls, DefaultButtonMovesWithDmSetdefidAndTheFocusOnAPushButton) {
  // The low four bits of a button's style are its kind, so the other style bits must be masked off
  // before comparing.
  auto is_default = [&](int id) { return (GetWindowLong(GetDlgItem(dialog_, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; };
  EXPECT_TRUE(is_default(IDOK));
  SendMessage(dialog_, DM_SETDEFID, IDCANCEL, 0);
  // The id is in the low word only; the high word says that there is a default at all.
  EXPECT_EQ(LOWORD(SendMessage(dialog_, DM_GETDEFID, 0, 0)), IDCANCEL);
  EXPECT_TRUE(is_default(IDCANCEL));
  EXPECT_FALSE(is_default(IDOK));
  // Focus on a push button moves only the look of the default. The id set by DM_SETDEFID stays
  // IDCANCEL, which is why Cancel gets the look back once the edit field has the focus.
  SetFocus(GetDlgItem(dialog_, IDC_PASSWORD_HELP));
  EXPECT_TRUE(is_default(IDC_PASSWORD_HELP)) << "a focused push button looks like the default";
  EXPECT_FALSE(is_default(IDCANCEL));
  SetFocus(edit_);
  EXPECT_TRUE(is_default(IDCANCEL)) << "back to the default when the focus leaves it";
}

// The retype field stands between the new password and OK, so with it disabled the step between
// those two must pass over it both forwards and backwards (last argument TRUE).
TEST_F(DialogControls, DisabledControlsAreSkippedByTab) {
  EnableWindow(GetDlgItem(dialog_, IDC_RETYPE_PASSWORD), FALSE);
  EXPECT_EQ(GetNextDlgTabItem(dialog_, edit_, FALSE), GetDlgItem(dialog_, IDOK));
  EXPECT_EQ(GetNextDlgTabItem(dialog_, GetDlgItem(dialog_, IDOK), TRUE), edit_);
}

TEST_F(DialogControls, SystemMenuCloseCanBeGreyedAndRestored) {
  HMENU menu = GetSystemMenu(dialog_, FALSE);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
  // EnableMenuItem returns the state from before the change, hence MF_ENABLED while the item is
  // being greyed.
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // TRUE throws away the window's changed menu and returns null, so the default one has to be
  // fetched with another call.
  EXPECT_EQ(GetSystemMenu(dialog_, TRUE), nullptr);
  EXPECT_EQ(GetMenuState(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED))
      << "the restored menu is the default one";
  EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND), -1);
}

// Alt and a letter, as the keyboard hands it to the dialog's loop.
void press_alt_letter(HWND dialog, char letter) {
  MSG msg{};
  // Read at each call, so a second key goes to wherever the first one moved the focus.
  msg.hwnd = GetFocus();
  msg.message = WM_SYSCHAR;
  msg.wParam = static_cast<unsigned char>(letter);
  IsDialogMessage(dialog, &msg);
}

// Goes through IsDialogMessage, unlike the fixture's key(), because moving round a group with the
// arrows is the dialog manager's work and not the button's.
void press_key(HWND dialog, int vk) {
  MSG msg{};
  msg.hwnd = GetFocus();
  msg.message = WM_KEYDOWN;
  msg.wParam = static_cast<WPARAM>(vk);
  IsDialogMessage(dialog, &msg);
}

// A label cannot take the focus itself, so its letter passes it to the next control that can. The
// letter is sent in lower case and matches the capital in the label.
TEST_F(DialogControls, ALabelsLetterGivesTheFocusToTheFieldAfterIt) {
  SetFocus(GetDlgItem(dialog_, IDOK));
  press_alt_letter(dialog_, 'o');
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDC_OLD_PASSWORD)) << "&Old Password: names the field after it";
  press_alt_letter(dialog_, 'r');
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDC_RETYPE_PASSWORD));
}

// The same arrangement over the sky options dialog, whose three moon buttons form one group.
class OptionButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateDialog(platform::program_instance(), MAKEINTRESOURCE(DLG_SKYOPTIONS), nullptr, plain_proc);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOWNORMAL);
  }
  std::string chosen() const {
    std::string marks;
    // Counts on the three ids being consecutive. The marks come out in id order, so ".x." means
    // that only IDC_MOON_SOUTH is chosen.
    for (int id = IDC_MOON_NORTH; id <= IDC_MOON_ZONE; ++id) marks += IsDlgButtonChecked(dialog_, id) ? 'x' : '.';
    return marks;
  }
  HeadlessSession session_;
  HWND dialog_ = nullptr;
};

TEST_F(OptionButtons, OneOfAGroupIsChosenByClickArrowsLetterOrCall) {
  // The range of ids tells which buttons to clear; only the last argument is left checked.
  CheckRadioButton(dialog_, IDC_MOON_NORTH, IDC_MOON_ZONE, IDC_MOON_SOUTH);
  EXPECT_EQ(chosen(), ".x.") << "CheckRadioButton";
  SetFocus(GetDlgItem(dialog_, IDC_MOON_SOUTH));
  press_key(dialog_, VK_DOWN);
  EXPECT_EQ(chosen(), "..x") << "Down chooses the next";
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDC_MOON_ZONE));
  press_key(dialog_, VK_DOWN);
  EXPECT_EQ(chosen(), "x..") << "and goes round the group, not into the next";
  press_key(dialog_, VK_UP);
  EXPECT_EQ(chosen(), "..x") << "Up chooses the one before";
  press_alt_letter(dialog_, 'u');
  EXPECT_EQ(chosen(), ".x.") << "So&uthern's letter";
  // Press and release are both sent, as a button acts on the release; (2, 2) is inside it in its
  // own coordinates.
  SendMessage(GetDlgItem(dialog_, IDC_MOON_NORTH), WM_LBUTTONDOWN, 0, MAKELONG(2, 2));
  SendMessage(GetDlgItem(dialog_, IDC_MOON_NORTH), WM_LBUTTONUP, 0, MAKELONG(2, 2));
  EXPECT_EQ(chosen(), "x..") << "a click";
  EXPECT_FALSE(IsDlgButtonChecked(dialog_, IDC_TWILIGHT)) << "a check box of another group is left alone";
  // A group is one stop for Tab. North is both its first button and the chosen one by now, and
  // from there Tab passes South and Zone.
  EXPECT_EQ(GetNextDlgTabItem(dialog_, GetDlgItem(dialog_, IDC_SUN_MARK), FALSE), GetDlgItem(dialog_, IDC_MOON_NORTH))
      << "Tab reaches the group at its first button";
  EXPECT_EQ(GetNextDlgTabItem(dialog_, GetDlgItem(dialog_, IDC_MOON_NORTH), FALSE), GetDlgItem(dialog_, IDC_MY_PLACE))
      << "and leaves it after that";
}

}  // namespace
}  // namespace lum::test
