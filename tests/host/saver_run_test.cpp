// The saver run through the program's entry ("/s") on the headless screen:
// what ends it, what does not, and the password prompt before it ends.
#include <string>

#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "host/def_saver_proc.h"
#include "host/password_dialogs.h"
#include "host/saver_main.h"
#include "platform/user/win_main.h"
#include "render/saver_globals.h"
#include "resources/resource.h"
#include "tests/support/case_name.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

using platform::InputEvent;

// Runs the saver on the headless screen and checks which input ends it, which is refused and how
// the password prompt and its notice stand in between. Each test first queues its steps; they run
// one after another inside run_program, so input given in one step shows its effect in a later
// one. Variables that a step captures by reference must therefore outlive run_program, and results
// kept in them are read after it returns. A step queued for a run that ends earlier does not run
// and is not counted by steps_run. The tests share the program's own globals, such as SaverWindow,
// PromptActive and CursorPosKnown, to see the state it is in.
class SaverRun : public HostTest {
 protected:
  // Turns protection on and the start-up sign off. With nullptr the protection stays on but no
  // password is stored, which is a case of its own in the password table.
  void protect_with(const char* password) {
    write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\nStartupScreen=0\n");
    if (password != nullptr) store_password(password);
  }
  // The handle alone is not enough: it may still be set after its window is gone, so IsWindow is
  // asked too.
  bool saver_runs() const { return SaverWindow != nullptr && IsWindow(SaverWindow); }
  // The last step of a run that the input did not end: the test closes the
  // saver and notes that it had to.
  void close_if_running(bool& closed_by_test) {
    // Must be queued after the steps that give the input. If that input ended the saver, this step
    // does not run and closed_by_test keeps the caller's false.
    step([&] {
      // Noted before the close is posted, while the window is certainly still there.
      closed_by_test = saver_runs();
      if (saver_runs()) PostMessage(SaverWindow, WM_CLOSE, 0, 0);
    });
  }
};

// The offset from the first recorded position, and whether moving by it ends the saver.
struct MovementCase {
  const char* name;
  int dx, dy;
  bool ends;
};

class SaverMovement : public SaverRun, public ::testing::WithParamInterface<MovementCase> {};

// The two axes are added up: 2 across and 1 down make 3 and the saver stays, while 2 across and 2
// down make 4 and end it, although neither axis passes three and the straight distance is only
// about 2.8. Negative offsets count by their size, so -3 and -1 make 4 as well.
TEST_P(SaverMovement, EndsTheSaverOnlyBeyondThreePixelsFromTheFirstPosition) {
  const MovementCase& c = GetParam();
  bool closed_by_test = false;
  step([&] { screen().move_mouse(300, 200, 10); });  // the first movement only records
  step([&] {
    EXPECT_TRUE(saver_runs()) << "the first movement never ends it";
    // The screen takes absolute positions, so the offset is added to the recorded 300, 200.
    screen().move_mouse(300 + c.dx, 200 + c.dy, 10);
  });
  close_if_running(closed_by_test);
  EXPECT_EQ(run_program("/s"), 0);
  // The test having to close the saver means that the movement did not end it, hence the negation.
  EXPECT_EQ(!closed_by_test, c.ends) << c.name << ": moved " << c.dx << ", " << c.dy;
}

INSTANTIATE_TEST_SUITE_P(Table, SaverMovement,
                         ::testing::Values(MovementCase{"ThreeAcross", 3, 0, false},
                                           MovementCase{"TwoAcrossOneDown", 2, 1, false},
                                           MovementCase{"OneLeftTwoUp", -1, -2, false},
                                           MovementCase{"FourAcross", 4, 0, true},
                                           MovementCase{"TwoAcrossTwoDown", 2, 2, true},
                                           MovementCase{"ThreeLeftOneUp", -3, -1, true}),
                         ByCaseName{});

// Nothing turns protection on here, so the key in the second step ends the run without a prompt.
TEST_F(SaverRun, TheFirstMovementHoweverFarOnlyRecordsThePosition) {
  step([&] { screen().move_mouse(600, 400, 10); });
  step([&] {
    EXPECT_TRUE(saver_runs());
    EXPECT_EQ(CursorPosKnown, 1);
    EXPECT_EQ(FirstCursorPos.x, 600);
    EXPECT_EQ(FirstCursorPos.y, 400);
    press('A');
  });
  EXPECT_EQ(run_program("/s"), 0);
  EXPECT_EQ(steps_run(), 2);
}

TEST_F(SaverRun, AKeyEndsItAtOnceWithoutProtection) {
  step([&] {
    ASSERT_TRUE(saver_runs());
    EXPECT_TRUE(IsWindowVisible(SaverWindow));
    RECT r{};
    GetWindowRect(SaverWindow, &r);
    // The window covers the whole headless screen, 640 by 480.
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    EXPECT_NE(GetWindowLong(SaverWindow, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    press(VK_SPACE);
  });
  bool closed_by_test = false;
  // Queued as a way out: should the key fail to end the saver, the run still finishes and the test
  // fails on closed_by_test instead of going on.
  close_if_running(closed_by_test);
  EXPECT_EQ(run_program("/s"), 0);
  EXPECT_FALSE(closed_by_test);
  EXPECT_FALSE(saver_runs());
}

// Where the button goes down and where the cursor must be once the run is over.
struct NudgeCase {
  const char* name;
  int x, y;
  LONG to_x, to_y;
};

class SaverNudge : public SaverRun, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(SaverNudge, AButtonNudgesTheCursorThenEndsTheSaver) {
  const NudgeCase& c = GetParam();
  // The press alone is enough; no release is sent.
  step([&] { screen().button_down(InputEvent::Button::Left, c.x, c.y, 10); });
  run_program("/s");
  // Starts off the screen, so a position that was never read cannot pass for an expected one.
  POINT after{-1, -1};
  GetCursorPos(&after);
  EXPECT_EQ(after.x, c.to_x) << c.name;
  EXPECT_EQ(after.y, c.to_y) << c.name;
  EXPECT_FALSE(saver_runs()) << c.name;
}

// One pixel right and up; one pixel left and up when the corner held the
// first move back in both directions. At the right edge alone the move is
// held back in x only, so x + 1 is asked for and the screen keeps 639.
INSTANTIATE_TEST_SUITE_P(Table, SaverNudge,
                         ::testing::Values(NudgeCase{"MiddleOfTheScreen", 300, 200, 301, 199},
                                           NudgeCase{"BottomRightCorner", 639, 479, 638, 478},
                                           NudgeCase{"RightEdge", 639, 200, 639, 199},
                                           NudgeCase{"TopLeftCorner", 0, 0, 1, 0}),
                         ByCaseName{});

TEST_F(SaverRun, TheSystemsSaverAndCloseCommandsAreRefused) {
  // Both commands are sent, not posted, so their return values can be checked at once; whether the
  // saver lives on is seen in the next step.
  step([&] {
    EXPECT_EQ(SendMessage(SaverWindow, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(SendMessage(SaverWindow, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  });
  step([&] {
    EXPECT_TRUE(saver_runs()) << "neither command ends it";
    press('Q');
  });
  bool closed_by_test = false;
  close_if_running(closed_by_test);
  run_program("/s");
  // Two steps, not three: the closing step found no run left to close.
  EXPECT_EQ(steps_run(), 2);
  EXPECT_FALSE(closed_by_test) << "the key ends it";
}

TEST_F(SaverRun, ASecondCopyEndsQuietlyWithExitCodeZero) {
  // Fails only if it is run, that is, if the second copy gets as far as its message loop.
  step([&] { ADD_FAILURE() << "the second copy should not run its loop"; });
  EXPECT_EQ(run_program("/s", platform::previous_instance_marker()), 0);
  // The second copy leaves before it creates a saver window.
  EXPECT_EQ(SaverWindow, nullptr);
}

// The blank keeps "/s " from being taken as the run switch. The settings dialog opens instead, and
// the exit code is its 1, not the saver's 0, even when it is cancelled.
TEST_F(SaverRun, TheRunSwitchWithATrailingBlankShowsTheSettings) {
  std::string title;
  step([&] {
    title = text_of(GetActiveWindow());
    EXPECT_EQ(SaverWindow, nullptr);
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_program("/s "), 1);
  EXPECT_EQ(title, "Lumaterra Screen Saver");
}

// ---- With protection ----------------------------------------------------

TEST_F(SaverRun, TheRightPasswordEndsTheSaver) {
  protect_with("secret");
  HWND prompt = nullptr;
  // This key only brings up the prompt. It must not land in the password field, or the text typed
  // below would be one character too long and be refused.
  step([&] { press('X'); });
  step([&] {
    prompt = GetActiveWindow();
    ASSERT_NE(prompt, SaverWindow);
    EXPECT_EQ(text_of(prompt), "Lumaterra Screen Saver");
    EXPECT_EQ(PromptActive, 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IDC_PASSWORD));
    // Close is greyed in the prompt's own system menu.
    EXPECT_EQ(GetMenuState(GetSystemMenu(prompt, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    RECT r{};
    GetWindowRect(prompt, &r);
    // Half the width is rounded down before it is taken from the middle: a prompt 201 wide gives
    // 320 - 100 = 220, where (640 - 201) / 2 would give 219.
    EXPECT_EQ(r.left, 320 + (r.left - r.right) / 2) << "centred on the screen";
    EXPECT_EQ(r.top, 240 + (r.top - r.bottom) / 2);
    EXPECT_NE(SendDlgItemMessage(prompt, IDC_NOTICE_ICON, STM_GETICON, 0, 0), 0);
    type("sEcReT");  // the password is not case-sensitive
  });
  step([&] {
    save_png("password_prompt.png");
    press(VK_RETURN);
  });
  bool closed_by_test = false;
  close_if_running(closed_by_test);
  EXPECT_EQ(run_program("/s"), 0);
  // The three steps above; the closing step is left over because the password ended the run.
  EXPECT_EQ(steps_run(), 3);
  EXPECT_FALSE(closed_by_test) << "the right password ends it";
}

// On a screen of two monitors the prompt stands in the middle of the one
// where the input came: the one the mouse was used on, or the one under
// the pointer when a key was pressed.
struct PromptPlaceCase {
  const char* name;
  int pointer_x;  // where the pointer is, at y 200
  bool by_key;    // a key, else a click where the pointer is
  int monitor_left, monitor_right;
};

// The fixture for the table of prompt places; each case runs with protection on, so that its input
// opens the prompt.
class PromptPlace : public SaverRun, public ::testing::WithParamInterface<PromptPlaceCase> {};

TEST_P(PromptPlace, IsTheMiddleOfTheMonitorOfTheInput) {
  const PromptPlaceCase& c = GetParam();
  protect_with("secret");
  RECT r{};
  step([&] {
    // The monitors change while the saver is already running: the 640 pixels become two halves
    // that meet at x = 320.
    screen().change_monitors({{0, 0, 320, 480}, {320, 0, 640, 480}});
    screen().move_mouse(c.pointer_x, 200, 10);  // only records the position
  });
  step([&] {
    if (c.by_key) {
      press('X');
    } else {
      // The click is at the recorded position, so no movement counts and it is the button that
      // brings up the prompt.
      screen().click(InputEvent::Button::Left, c.pointer_x, 200, 10);
    }
  });
  // Filled in by the step and checked after the run; it stays empty if that step is never reached.
  std::string title;
  step([&] {
    title = text_of(GetActiveWindow());
    GetWindowRect(GetActiveWindow(), &r);
    // Cancels the prompt, so that the closing step finds the saver still running.
    press(VK_ESCAPE);
  });
  bool closed_by_test = false;
  close_if_running(closed_by_test);
  EXPECT_EQ(run_program("/s"), 0);
  EXPECT_EQ(title, "Lumaterra Screen Saver") << c.name << ": the prompt is open";
  // 480 for the right monitor and 160 for the left; a prompt centred on the whole screen would
  // stand around 320 and fail both.
  const int middle = (c.monitor_left + c.monitor_right) / 2;
  EXPECT_EQ(r.left, middle + (r.left - r.right) / 2) << c.name << ": the prompt at " << r.left << "," << r.top
                                                     << " is not centred on the monitor " << c.monitor_left << " to "
                                                     << c.monitor_right;
  // Both monitors are 480 high, so the middle is 240 in each case.
  EXPECT_EQ(r.top, 240 + (r.top - r.bottom) / 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PromptPlace,
                         ::testing::Values(PromptPlaceCase{"ClickOnTheRight", 500, false, 320, 640},
                                           PromptPlaceCase{"ClickOnTheLeft", 100, false, 0, 320},
                                           PromptPlaceCase{"KeyWithThePointerOnTheRight", 400, true, 320, 640},
                                           PromptPlaceCase{"KeyWithThePointerOnTheLeft", 20, true, 0, 320}),
                         ByCaseName{});

TEST_F(SaverRun, InputWhileThePromptIsOpenIsSwallowed) {
  protect_with("secret");
  step([&] { press('X'); });
  step([&] {
    // Asked first of the default procedure directly, then through the saver window itself; 0 means
    // that the message was dealt with.
    EXPECT_EQ(DefSaverWindowProc(SaverWindow, WM_KEYDOWN, 'Y', 0), 0);
    EXPECT_EQ(DefSaverWindowProc(SaverWindow, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(SendMessage(SaverWindow, WM_KEYDOWN, 'Y', 0), 0);
    EXPECT_NE(GetActiveWindow(), SaverWindow) << "still the prompt";
    // The prompt holds on to the activation.
    SetActiveWindow(SaverWindow);
    // The saver window was just given the activation, and the prompt must have taken it back by
    // the time the call returns.
    EXPECT_NE(GetActiveWindow(), SaverWindow);
    // Its system commands for switching away are swallowed.
    SendMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_TASKLIST, 0);
    // Alt+F4 is the keyboard's way to the same Close command.
    press_with(VK_MENU, VK_F4);
  });
  step([&] {
    EXPECT_NE(GetActiveWindow(), SaverWindow) << "Close is refused";
    press(VK_ESCAPE);  // Cancel
  });
  step([&] {
    EXPECT_TRUE(saver_runs()) << "Cancel: the saver goes on";
    EXPECT_EQ(PromptActive, 0);
    EXPECT_EQ(GetActiveWindow(), SaverWindow);
    // WM_CLOSE posted to the saver window ends the run without a further prompt, unlike SC_CLOSE,
    // which is refused.
    PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  run_program("/s");
  EXPECT_EQ(steps_run(), 4);
}

TEST_F(SaverRun, AWrongPasswordShowsTheNoticeThenTheSaverGoesOn) {
  protect_with("secret");
  step([&] { press('X'); });
  step([&] {
    type("public");
    press(VK_RETURN);
  });
  step([&] {
    HWND notice = GetActiveWindow();
    EXPECT_EQ(NoticeOpen, 1);
    EXPECT_EQ(text_of(notice), "Lumaterra Screen Saver");
    // A message box gives its text control the id -1.
    EXPECT_EQ(text_of(GetDlgItem(notice, -1)), "Incorrect password. \n \nCheck your screen saver password and try again.");
    EXPECT_NE(SendDlgItemMessage(notice, IDC_NOTICE_ICON, STM_GETICON, 0, 0), 0);
    save_png("incorrect_password.png");
    press(VK_RETURN);
  });
  step([&] {
    EXPECT_EQ(NoticeOpen, 0);
    // NoticeDone stays set after the notice has closed, while NoticeOpen goes back to 0.
    EXPECT_EQ(NoticeDone, 1);
    EXPECT_TRUE(saver_runs());
    EXPECT_EQ(GetActiveWindow(), SaverWindow) << "the prompt closed too: the user is not asked again";
    EXPECT_EQ(PromptActive, 0);
    PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  run_program("/s");
  EXPECT_EQ(steps_run(), 4);
}

// A stored password, what is typed at the prompt and whether that ends the saver.
struct PasswordCase {
  const char* name;
  const char* stored;  // nullptr: none stored
  const char* typed;
  bool accepted;
};

class SaverPassword : public SaverRun, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(SaverPassword, EndsTheSaverOnlyForTheStoredPassword) {
  const PasswordCase& c = GetParam();
  protect_with(c.stored);
  bool closed_by_test = false;
  step([&] { press('X'); });
  step([&] {
    type(c.typed);
    press(VK_RETURN);
  });
  step([&] {
    // The notice comes only after a refusal and must be closed before the saver window can be.
    // After an accepted password the run is over and this step is not reached.
    if (NoticeOpen) press(VK_RETURN);
  });
  close_if_running(closed_by_test);
  run_program("/s");
  EXPECT_EQ(!closed_by_test, c.accepted) << c.name << ": typed \"" << c.typed << "\"";
}

// "lumens" begins with the whole stored password and is still refused, so the comparison does not
// stop at the stored length. In the last case 23 characters are typed; u, v and w are dropped and
// the first 20 match.
INSTANTIATE_TEST_SUITE_P(
    Table, SaverPassword,
    ::testing::Values(PasswordCase{"NoPasswordStoredEmptyEntry", nullptr, "", true},
                      PasswordCase{"NoPasswordStoredAnyText", nullptr, "x", false},
                      PasswordCase{"Right", "lumen", "lumen", true},
                      PasswordCase{"Wrong", "lumen", "lumens", false},
                      PasswordCase{"CaseIgnored", "Lumen", "lUMEN", true},
                      PasswordCase{"OneCharacter", "q", "Q", true},
                      PasswordCase{"OneCharacterWrong", "q", "w", false},
                      // 'A' (0x41) tried with the mask 2 gives 0x43, then with
                      // the filler 'L' 0x0F, a control character: the byte
                      // keeps 0x43 for that try.
                      PasswordCase{"AByteKeptByTheByteStep", "AB", "ab", true},
                      PasswordCase{"TwentyCharacters", "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST", true},
                      PasswordCase{"LongerThanTwentyIsCut", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstuvw", true}),
    ByCaseName{});

TEST_F(SaverRun, AfterARefusedMovementTheNextMovementOnlyRecordsAgain) {
  protect_with("secret");
  step([&] { screen().move_mouse(100, 100, 10); });
  // 40 pixels from the recorded position, well beyond the three allowed.
  step([&] { screen().move_mouse(140, 100, 10); });  // ends: the prompt
  step([&] { press(VK_ESCAPE); });
  step([&] {
    EXPECT_EQ(CursorPosKnown, 0) << "a refused movement forgets the first position";
    // Far from both earlier positions: had either been kept, this would bring up the prompt again.
    screen().move_mouse(200, 200, 10);
  });
  step([&] {
    EXPECT_EQ(CursorPosKnown, 1);
    EXPECT_EQ(FirstCursorPos.x, 200);
    EXPECT_EQ(GetActiveWindow(), SaverWindow) << "recorded only, no prompt";
    press('K');
  });
  step([&] { press(VK_ESCAPE); });
  step([&] {
    EXPECT_EQ(CursorPosKnown, 1) << "a refused key keeps the recorded position";
    PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  run_program("/s");
  EXPECT_EQ(steps_run(), 7);
}

TEST_F(SaverRun, TheSaverKeepsItsTimerTicksBehindThePrompt) {
  protect_with("secret");
  // A value that neither check below expects, in case the step that sets it is not reached.
  SHORT countdown_at_prompt = -1;
  step([&] { press('X'); });
  step([&] {
    EXPECT_NE(GetActiveWindow(), SaverWindow);
    countdown_at_prompt = FrameCountdown;
  });
  // The empty steps let the run go on with the prompt open, so that a timer tick can reach the
  // saver window.
  step([&] {});
  step([&] {});
  step([&] {
    EXPECT_EQ(countdown_at_prompt, 1) << "the prompt opened before the first tick";
    EXPECT_EQ(FrameCountdown, 0) << "a tick counted down behind the prompt";
    press(VK_ESCAPE);
  });
  step([&] { PostMessage(SaverWindow, WM_CLOSE, 0, 0); });
  run_program("/s");
  EXPECT_EQ(steps_run(), 6);
}

// Opening the prompt disables the saver window; that must not repaint it,
// or the start-up sign would come back and hold the frames off again.
TEST_F(SaverRun, ThePromptLeavesTheMapOnTheScreen) {
  // Written out here because protect_with turns the start-up sign off, and this test needs it on.
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\nStartupScreen=1\n");
  store_password("secret");
  for (int i = 0; i < 25; ++i) step([] {});  // past the sign's five ticks
  SHORT minute_before = -2;
  step([&] {
    // The test means something only once the countdown has reached 0; a repaint would then show as
    // a countdown that is set again.
    ASSERT_EQ(FrameCountdown, 0) << "frames have begun";
    minute_before = RememberedMinute;
    press('X');
  });
  step([&] {
    EXPECT_NE(GetActiveWindow(), SaverWindow) << "the prompt is open";
    EXPECT_EQ(FrameCountdown, 0) << "no erase set the countdown again";
  });
  // Looked at once more a step later, in case the erase comes only after the prompt has opened.
  step([&] {
    EXPECT_EQ(FrameCountdown, 0);
    EXPECT_EQ(RememberedMinute, minute_before);
    press(VK_ESCAPE);
  });
  step([&] { PostMessage(SaverWindow, WM_CLOSE, 0, 0); });
  run_program("/s");
  // The 25 empty steps and the four after them.
  EXPECT_EQ(steps_run(), 29);
}

// ---- Through the platform's entry --------------------------------------

TEST_F(SaverRun, TheWholeProgramRunsThroughThePlatformsEntry) {
  step([&] {
    EXPECT_TRUE(saver_runs());
    press('A');
  });
  EXPECT_EQ(run_through_platform_entry("/s", "LUMSAVE-HOSTTEST-S"), 0);
  // Queued after the first run has ended, so it belongs to the second one, which shows the
  // settings.
  step([&] {
    EXPECT_EQ(text_of(GetActiveWindow()), "Lumaterra Screen Saver");
    press(VK_RETURN);
  });
  EXPECT_EQ(run_through_platform_entry("/c", "LUMSAVE-HOSTTEST-C"), 1);
  // Return in the settings dialog saved its values; this test wrote no control.ini of its own.
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "ShowMoon"), "1");
}

}  // namespace
}  // namespace lum::test
