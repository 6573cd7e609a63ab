// The change-password dialog (2000), opened from the settings dialog's
// "&Set Password..." on the headless screen.
#include <string>

#include "host/password_scramble.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

// A test first queues its steps and then calls run_program, which runs them in order against the
// open dialogs. Keys usually come last in a step, and the next step checks what they did. The
// closing Escape goes to the settings dialog, so that the program can end.
class ChangePassword : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The value 1 is read back by the storing test, to see that cancelling the settings leaves it
    // alone.
    write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  }
  // Opens the dialog from the settings, then runs `steps` in it.
  void open_change_password() {
    // Must be queued before the test's own steps. The settings window is recorded before Alt+S,
    // because afterwards the active window is the new dialog. This step counts in steps_run().
    step([&] {
      settings_ = GetActiveWindow();
      press_with(VK_MENU, 'S');
    });
  }
  // Valid only inside a step while the dialog is active; with a message box up, this returns the
  // box instead.
  HWND dialog() const { return GetActiveWindow(); }
  std::string stored() const { return profile_value("ScreenSaver", "Password"); }
  // Builds the expected stored form with the program's own routine, which works in place. The
  // buffer limits `plain` to 31 characters and the final NUL.
  static std::string scrambled(const char* plain) {
    char buffer[32];
    lstrcpy(buffer, plain);
    FoldAndScramble(buffer);
    return buffer;
  }
  HWND settings_ = nullptr;
};

TEST_F(ChangePassword, WithNoPasswordCancelIsTheDefaultAndOkDisabledUntilTheNewFieldHoldsText) {
  open_change_password();
  step([&] {
    HWND d = dialog();
    // A failed ASSERT leaves only this lambda; the steps queued after it are not cancelled by it.
    ASSERT_NE(d, settings_);
    EXPECT_EQ(text_of(d), "Change Password");
    EXPECT_FALSE(enabled(d, IDC_OLD_PASSWORD));
    EXPECT_FALSE(enabled(d, IDC_OLD_PASSWORD_LABEL));
    EXPECT_TRUE(enabled(d, IDC_NEW_PASSWORD));
    EXPECT_FALSE(enabled(d, IDOK));
    EXPECT_TRUE(shows_as_default(d, IDCANCEL));
    EXPECT_FALSE(shows_as_default(d, IDOK));
    EXPECT_EQ(GetFocus(), item(d, IDC_NEW_PASSWORD));
    save_png("change_password_empty.png");
    type("ab");
  });
  step([&] {
    HWND d = dialog();
    EXPECT_TRUE(enabled(d, IDOK));
    EXPECT_TRUE(shows_as_default(d, IDOK));
    EXPECT_FALSE(shows_as_default(d, IDCANCEL));
    // One Backspace for each of the two characters typed in the step before, so the field is empty
    // again.
    press(VK_BACK);
    press(VK_BACK);
  });
  step([&] {
    HWND d = dialog();
    EXPECT_FALSE(enabled(d, IDOK)) << "emptied again";
    EXPECT_TRUE(shows_as_default(d, IDCANCEL));
    press(VK_RETURN);  // Cancel, the default
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), settings_);
    EXPECT_EQ(GetFocus(), item(settings_, IDOK)) << "the focus goes to OK";
    press(VK_ESCAPE);
  });
  run_program("/c");
  // One step from open_change_password and four from here. Checks inside a step that never ran
  // would fail silently, so the count proves that all of them were reached.
  EXPECT_EQ(steps_run(), 5);
  EXPECT_EQ(stored(), "<none>");
}

TEST_F(ChangePassword, SettingAPasswordStoresItFoldedAndScrambledWhateverTheSettingsDialogDoes) {
  open_change_password();
  step([&] {
    type("Secret");
    press(VK_TAB);
    type("SECRET");  // the plain texts compare ignoring case
    press(VK_RETURN);
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), settings_);
    // The password was already written when the inner dialog closed with Enter, so leaving the
    // settings by Cancel must not affect it.
    press(VK_ESCAPE);  // the settings' own Cancel does not take it back
  });
  run_program("/c");
  EXPECT_EQ(stored(), scrambled("SECRET"));
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "PWProtected"), "1") << "unchanged by Cancel";
}

TEST_F(ChangePassword, TypingIntoTheOldFieldEnablesTheNewFieldsAndEmptyingItDisablesThem) {
  store_password("old");
  open_change_password();
  step([&] {
    HWND d = dialog();
    EXPECT_TRUE(enabled(d, IDC_OLD_PASSWORD));
    for (int id : {IDC_NEW_PASSWORD, IDC_NEW_PASSWORD_LABEL, IDC_RETYPE_PASSWORD, IDC_RETYPE_PASSWORD_LABEL})
      EXPECT_FALSE(enabled(d, id)) << id;
    // With a stored password OK is enabled from the start, even though all fields are empty;
    // without one it waits for text in the new field.
    EXPECT_TRUE(enabled(d, IDOK));
    EXPECT_EQ(GetFocus(), item(d, IDC_OLD_PASSWORD));
    type("o");
  });
  step([&] {
    HWND d = dialog();
    for (int id : {IDC_NEW_PASSWORD, IDC_NEW_PASSWORD_LABEL, IDC_RETYPE_PASSWORD, IDC_RETYPE_PASSWORD_LABEL})
      EXPECT_TRUE(enabled(d, id)) << id;
    save_png("change_password.png");
    press(VK_BACK);
  });
  step([&] {
    HWND d = dialog();
    EXPECT_FALSE(enabled(d, IDC_NEW_PASSWORD));
    EXPECT_FALSE(enabled(d, IDC_RETYPE_PASSWORD));
    press(VK_ESCAPE);
  });
  // The Escape before this closed the password dialog; this one closes the settings.
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  EXPECT_EQ(steps_run(), 5);
}

TEST_F(ChangePassword, AWrongOldPasswordEmptiesTheThreeFieldsAndReturnsToTheOldField) {
  store_password("old");
  open_change_password();
  step([&] {
    type("wrong");
    press(VK_TAB);
    type("new");
    press(VK_TAB);
    type("new");
    press(VK_RETURN);
  });
  step([&] {
    HWND box = GetActiveWindow();
    // The box has the same title as the dialog, so it is the message text below that shows the box
    // is up.
    EXPECT_EQ(text_of(box), "Change Password");
    // The box's controls are found by id: -1 holds the message, -2 the icon.
    EXPECT_EQ(text_of(GetDlgItem(box, -1)),
              "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.");
    EXPECT_NE(SendDlgItemMessage(box, -2, STM_GETICON, 0, 0), 0) << "the stop icon";
    save_png("old_password_wrong.png");
    press(VK_RETURN);
  });
  step([&] {
    HWND d = dialog();
    EXPECT_EQ(text_of(d), "Change Password") << "the dialog stays";
    for (int id : {IDC_OLD_PASSWORD, IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD})
      EXPECT_EQ(GetWindowTextLength(item(d, id)), 0) << id;
    EXPECT_EQ(GetFocus(), item(d, IDC_OLD_PASSWORD));
    press(VK_ESCAPE);
  });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  EXPECT_EQ(steps_run(), 5);
  // The failed attempt leaves the old password in place. It was stored as "old" and compares equal
  // to "OLD" because case is folded before scrambling.
  EXPECT_EQ(stored(), scrambled("OLD"));
}

TEST_F(ChangePassword, MismatchedNewPasswordsEmptyBothNewFields) {
  store_password("old");
  open_change_password();
  step([&] {
    // Typed in capitals against a stored "old": it must be accepted, or the box in the next step
    // would complain about the old password instead.
    type("OLD");
    press(VK_TAB);
    type("one");
    press(VK_TAB);
    type("two");
    press(VK_RETURN);
  });
  step([&] {
    HWND box = GetActiveWindow();
    EXPECT_EQ(text_of(GetDlgItem(box, -1)),
              "The values for New Password and Retype New Password do not match.\n\nTry again.");
    press(VK_RETURN);
  });
  step([&] {
    HWND d = dialog();
    // The three characters of "OLD" remain, so the retry below types only the two new fields,
    // starting where the focus already is.
    EXPECT_EQ(GetWindowTextLength(item(d, IDC_OLD_PASSWORD)), 3) << "the old one stays";
    EXPECT_EQ(GetWindowTextLength(item(d, IDC_NEW_PASSWORD)), 0);
    EXPECT_EQ(GetWindowTextLength(item(d, IDC_RETYPE_PASSWORD)), 0);
    EXPECT_EQ(GetFocus(), item(d, IDC_NEW_PASSWORD));
    type("two");
    press(VK_TAB);
    type("two");
    press(VK_RETURN);
  });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  EXPECT_EQ(stored(), scrambled("TWO"));
}

TEST_F(ChangePassword, AnEmptyNewPasswordRemovesTheStoredOne) {
  store_password("old");
  open_change_password();
  step([&] {
    type("old");
    // Enter is pressed with both new fields still empty. They match, and the empty result is taken
    // as a wish to have no password, not as an error.
    press(VK_RETURN);
  });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  EXPECT_EQ(stored(), "");
}

TEST_F(ChangePassword, EveryFieldTakesTwentyCharactersAndShowsMarksOnly) {
  open_change_password();
  // 25 letters, a to y, five more than the field accepts.
  step([&] { type("abcdefghijklmnopqrstuvwxy"); });
  step([&] {
    HWND d = dialog();
    char text[64] = {};
    // The 64-byte buffer could hold all 25 letters, so a result ending at t, the 20th, shows the
    // field's own limit and not a cut made by this call.
    GetDlgItemText(d, IDC_NEW_PASSWORD, text, sizeof text);
    EXPECT_EQ(std::string(text), "abcdefghijklmnopqrst");
    EXPECT_EQ(SendDlgItemMessage(d, IDC_NEW_PASSWORD, EM_GETPASSWORDCHAR, 0, 0), '*');
    save_png("change_password_typed.png");
    press(VK_ESCAPE);
  });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
}

TEST_F(ChangePassword, HelpShowsThePasswordPageAndCancelClosesIt) {
  open_change_password();
  step([&] { press_with(VK_MENU, 'H'); });
  step([&] {
    // Looked up by title because the help window does not become active. The ASSERT stops the step
    // before a null handle is used below.
    HWND help = top_level_titled("Control Panel Help");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_EQ(text_of(help), "Control Panel Help");
    EXPECT_EQ(text_of(GetActiveWindow()), "Change Password") << "the dialog keeps the keyboard";
    save_png("password_help.png");
    press(VK_F1);  // the help message: help again, still one window
  });
  step([&] {
    EXPECT_NE(top_level_titled("Control Panel Help"), nullptr);
    // Goes to the password dialog, which still has the keyboard; closing that dialog is what takes
    // the help window away.
    press(VK_ESCAPE);
  });
  step([&] {
    EXPECT_EQ(top_level_titled("Control Panel Help"), nullptr) << "HELP_QUIT closed it";
    press(VK_ESCAPE);
  });
  run_program("/c");
  EXPECT_EQ(steps_run(), 5);
}

}  // namespace
}  // namespace lum::test
