// The settings dialog (2003) through the program's entry on the headless
// screen: what it shows, what its buttons and keys do, what it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/settings.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

// These tests queue callbacks with step() and then call run_program(), which opens the dialog and
// runs the callbacks in order, each after the input of the one before has taken effect. A test
// therefore queues all its steps first, and the last one must close the dialog so that
// run_program() returns. Steps capture locals by reference and hand their findings back through
// them. What the dialog saved is read from control.ini after the run.
class SettingsDialog : public HostTest {
 protected:
  HWND dialog() const { return GetActiveWindow(); }
};

TEST_F(SettingsDialog, WithNoSectionOpensWithTheDefaultsAndCancelWritesNothing) {
  bool seen = false;
  step([&] {
    HWND d = dialog();
    ASSERT_NE(d, nullptr);
    // Set only once the dialog was found: a failed ASSERT inside a step leaves just that lambda,
    // so the check after the run tells whether the step got this far.
    seen = true;
    EXPECT_EQ(text_of(d), "Lumaterra Screen Saver");
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_PW_PROTECTED), 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_SHOW_MOON), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_STARTUP_SCREEN), 1u);
    EXPECT_FALSE(enabled(d, IDC_SET_PASSWORD));
    EXPECT_TRUE(shows_as_default(d, IDOK));
    EXPECT_EQ(GetFocus(), item(d, IDOK)) << "the first tab stop";
    save_png("settings_dialog.png");
    press(VK_ESCAPE);
  });
  // The result is 1 after Cancel as well as after OK, so only the contents of control.ini tell the
  // two apart.
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_TRUE(seen);
  EXPECT_EQ(read_control_ini(), "") << "Cancel writes nothing";
}

TEST_F(SettingsDialog, TickingPasswordProtectedEnablesSetPasswordAndUntickingDisablesIt) {
  step([&] { click_on(item(dialog(), IDC_PW_PROTECTED)); });
  step([&] {
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_PW_PROTECTED), 1u);
    EXPECT_TRUE(enabled(dialog(), IDC_SET_PASSWORD));
    // The tick reaches the Settings global at once, before any OK, while the file stays untouched
    // until then.
    EXPECT_EQ(Settings.PWProtected, 1);
    press_with(VK_MENU, 'P');  // its underlined letter
  });
  step([&] {
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_PW_PROTECTED), 0u);
    EXPECT_FALSE(enabled(dialog(), IDC_SET_PASSWORD));
    // The letter moves the focus to the box as well as flipping it, which is what lets the space
    // bar in this step act on the same box.
    EXPECT_EQ(GetFocus(), item(dialog(), IDC_PW_PROTECTED));
    press(VK_SPACE);  // the focused box
  });
  step([&] {
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_PW_PROTECTED), 1u);
    EXPECT_TRUE(enabled(dialog(), IDC_SET_PASSWORD));
    press(VK_ESCAPE);
  });
  run_program("/c");
  // Expectations inside a step that never runs cannot fail, so the count proves that all four were
  // reached.
  EXPECT_EQ(steps_run(), 4);
  // The box was ticked when Escape came, yet the key is absent: Cancel drops the change.
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "PWProtected"), "<none>");
}

TEST_F(SettingsDialog, OkWritesAllThreeKeysAsZeroOrOne) {
  // PWProtected is left out on purpose: OK must write it as 0 even though the file never had it,
  // and the 5 must come back as 1.
  write_control_ini("[Screen Saver.Lumaterra]\nShowMoon=5\nStartupScreen=0\n");
  step([&] {
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_SHOW_MOON), 1u) << "any non-zero value ticks the box";
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_STARTUP_SCREEN), 0u);
    press(VK_RETURN);
  });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "PWProtected"), "0");
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "ShowMoon"), "1");
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "StartupScreen"), "0");
}

// The file a save killed while it wrote left beside control.ini, named for
// a process that has ended.
std::filesystem::path PlantKilledSavesFile() {
  // Empties the stdio buffers before the fork, so that the child holds no copy of pending output.
  std::fflush(nullptr);
  const pid_t child = fork();
  // _exit ends the child without running the exit handlers it shares with the test program.
  if (child == 0) _exit(0);
  // Until it is reaped, an ended child still holds its process id; after this call the number in
  // the file name belongs to no running process.
  waitpid(child, nullptr, 0);
  // LUMATERRA_WINDOWS_DIR must be set by now, since a path cannot be built from null. For child
  // 4321 the name is ".control.ini.lumtmp.4321.abcdefgh".
  const std::filesystem::path left = std::filesystem::path(std::getenv("LUMATERRA_WINDOWS_DIR")) /
                                     (".control.ini.lumtmp." + std::to_string(child) + ".abcdefgh");
  // The text stops in the middle of a key, as an interrupted write would. The temporary stream
  // closes at the end of the statement, so the file is complete on disk before the path is
  // returned.
  std::ofstream(left) << "[Screen Saver.Lumaterra]\nShow";
  return left;
}

TEST_F(SettingsDialog, AnOkThatChangesNothingStillClearsWhatAKilledSaveLeft) {
  // These are the values OK would write for the boxes as they open, so the save has no difference
  // to store.
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=0\nShowMoon=1\nStartupScreen=1\n");
  const std::string before = read_control_ini();
  const std::filesystem::path left = PlantKilledSavesFile();
  // Without this check the file's absence at the end would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(left));
  step([&] { press(VK_RETURN); });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(read_control_ini(), before) << "nothing to change";
  EXPECT_FALSE(std::filesystem::exists(left)) << left.filename();
}

TEST_F(SettingsDialog, OkWritesWhatTheBoxesShow) {
  step([&] {
    // From the defaults (protection off, moon on, start-up screen on) the two clicks flip the
    // first two, so the file should hold 1, 0 and 1.
    click_on(item(dialog(), IDC_SHOW_MOON));
    click_on(item(dialog(), IDC_PW_PROTECTED));
  });
  step([&] { click_on(item(dialog(), IDOK)); });
  run_program("/c");
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "PWProtected"), "1");
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "ShowMoon"), "0");
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "StartupScreen"), "1");
}

TEST_F(SettingsDialog, TabGoesThroughTheTabStopsInTemplateOrder) {
  // Protection is on so that the Set Password button is enabled; a disabled control is passed over
  // by Tab and would be missing from the order.
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  std::vector<int> order;
  // Each step notes the focus before it presses Tab, so the seven record OK through the sky
  // button, and the seventh Tab wraps round to OK.
  for (int i = 0; i < 7; ++i) {
    step([&] {
      order.push_back(GetDlgCtrlID(GetFocus()));
      press(VK_TAB);
    });
  }
  // Records the wrapped focus on OK, then goes backwards; the next step must find the sky button,
  // which shows that the order wraps both ways.
  step([&] {
    order.push_back(GetDlgCtrlID(GetFocus()));
    press_with(VK_SHIFT, VK_TAB);
  });
  step([&] {
    order.push_back(GetDlgCtrlID(GetFocus()));
    press(VK_ESCAPE);
  });
  run_program("/c");
  const std::vector<int> expected{IDOK,          IDCANCEL,           IDC_SET_PASSWORD, IDC_PW_PROTECTED,
                                  IDC_SHOW_MOON, IDC_STARTUP_SCREEN, IDC_SKY_OPTIONS,  IDOK,
                                  IDC_SKY_OPTIONS};
  EXPECT_EQ(order, expected);
}

TEST_F(SettingsDialog, F1AnywhereShowsTheAboutBox) {
  HWND settings = nullptr;
  step([&] {
    settings = dialog();
    press(VK_TAB);
    press(VK_TAB);
    press(VK_F1);  // on "Show moon"... or wherever the focus stands
  });
  step([&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(box, settings);
    EXPECT_EQ(text_of(box), "Lumaterra Screen Saver");
    EXPECT_EQ(text_of(GetDlgItem(box, -1)), "Lumaterra: screen saver edition.");
    EXPECT_FALSE(IsWindowEnabled(settings)) << "the box is modal, owned by the dialog";
    // GetWindowWord gives a 16-bit value, which is widened before it is turned back into a handle
    // to compare.
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(box, GWW_HWNDPARENT))), settings);
    save_png("about_box.png");
    press(VK_RETURN);
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), settings);
    EXPECT_TRUE(IsWindowEnabled(settings));
    press(VK_ESCAPE);
  });
  run_program("/c");
  EXPECT_EQ(steps_run(), 3);
}

TEST_F(SettingsDialog, SlashCIsOwnedByTheActiveWindowAndAnEmptyLineByNone) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ControlPanelStandIn";
  ASSERT_NE(RegisterClass(&wc), 0);
  // A visible top-level window becomes the active one when it is created, which makes it the owner
  // the dialog should pick.
  HWND panel = CreateWindow("ControlPanelStandIn", "Desktop", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10, 10, 200,
                            150, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(GetActiveWindow(), panel);
  // Neither of the expected owners, so a step that never ran cannot pass for a right answer.
  HWND owner_seen = reinterpret_cast<HWND>(1);
  bool panel_disabled = false;
  step([&] {
    owner_seen = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(dialog(), GWW_HWNDPARENT)));
    // Noted inside the step, because the owner is disabled only while the modal dialog is up.
    panel_disabled = !IsWindowEnabled(panel);
    press(VK_ESCAPE);
  });
  run_program("c");
  EXPECT_EQ(owner_seen, panel);
  EXPECT_TRUE(panel_disabled);
  EXPECT_TRUE(IsWindowEnabled(panel)) << "enabled again when the dialog ends";

  // The panel is made active again so that the missing owner in the second run comes from the
  // empty command line and not from the lack of an active window. owner_seen still holds the panel
  // from the first run, so null proves this step ran.
  SetActiveWindow(panel);
  step([&] {
    owner_seen = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(dialog(), GWW_HWNDPARENT)));
    press(VK_ESCAPE);
  });
  run_program("");
  EXPECT_EQ(owner_seen, nullptr);
}

}  // namespace
}  // namespace lum::test
