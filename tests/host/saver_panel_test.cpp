// The screen-saver panel (2010) on the headless screen: its layout, what it
// shows for what win.ini holds (bad values too), what OK writes there,
// Setup's dialog over it and what Test starts.
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/saver_panel.h"
#include "platform/kernel/programs/program_start.h"
#include "platform/kernel/resources/modules.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

class SaverPanel : public HostTest {
 protected:
  void TearDown() override {
    platform::set_program_starter({});
    HostTest::TearDown();
  }

  static std::filesystem::path win_ini() { return std::filesystem::path(std::getenv("LUMATERRA_WINDOWS_DIR")) / "win.ini"; }
  static void write_win_ini(const std::string& text) {
    std::ofstream out(win_ini(), std::ios::binary);
    out << text;
  }
  static std::string read_win_ini() {
    std::ifstream in(win_ini(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string windows_value(const char* key) {
    char buffer[64];
    GetProfileString("windows", key, "<none>", buffer, sizeof buffer);
    return buffer;
  }

  int run_panel() { return run_entry(SaverPanelMain, ""); }

  // The panel, also while a window it owns is active (its message boxes
  // have its caption too).
  static HWND panel() {
    HWND w = GetActiveWindow();
    while (w != nullptr && GetDlgItem(w, IDC_SAVER_NAME) == nullptr) w = GetParent(w);
    return w;
  }
  static std::string name_shown(HWND p) { return text_of(item(p, IDC_SAVER_NAME)); }
  static std::string delay_shown(HWND p) { return text_of(item(p, IDC_SAVER_DELAY)); }
};

// Each control where the template puts it, in dialog units of the panel's
// font.
TEST_F(SaverPanel, StandsWhereItsTemplatePutsItsControls) {
  struct Placed {
    int id;
    RECT units;  // left, top, right, bottom in dialog units
  };
  const Placed kPlaced[] = {
      {IDC_SAVER_TEST, {134, 20, 178, 34}},  {IDC_SAVER_DELAY, {42, 41, 60, 53}},
      {IDC_SAVER_SETUP, {134, 40, 178, 54}}, {IDOK, {46, 72, 86, 86}},
      {IDCANCEL, {106, 72, 146, 86}},
  };
  step([&] {
    HWND p = panel();
    ASSERT_NE(p, nullptr);
    POINT origin{0, 0};
    ClientToScreen(p, &origin);
    // The dialog manager places a control at its origin in pixels and
    // gives it its size in pixels, each rounded down on its own.
    const auto in_pixels = [&](RECT units) {
      RECT at{units.left, units.top, units.left, units.top};
      RECT size{0, 0, units.right - units.left, units.bottom - units.top};
      MapDialogRect(p, &at);
      MapDialogRect(p, &size);
      return RECT{at.left, at.top, at.left + size.right, at.top + size.bottom};
    };
    for (const Placed& c : kPlaced) {
      const RECT want = in_pixels(c.units);
      RECT got{};
      GetWindowRect(item(p, c.id), &got);
      EXPECT_EQ(got.left - origin.x, want.left) << "control " << c.id;
      EXPECT_EQ(got.top - origin.y, want.top) << "control " << c.id;
      EXPECT_EQ(got.right - origin.x, want.right) << "control " << c.id;
      EXPECT_EQ(got.bottom - origin.y, want.bottom) << "control " << c.id;
    }
    // The name box's field is one line high, whatever height the template
    // gives it for its open list.
    const RECT name_units = in_pixels(RECT{42, 21, 126, 61});
    RECT name{};
    GetWindowRect(item(p, IDC_SAVER_NAME), &name);
    EXPECT_EQ(name.left - origin.x, name_units.left);
    EXPECT_EQ(name.right - origin.x, name_units.right);
    EXPECT_LT(name.bottom - name.top, (name_units.bottom - name_units.top) / 2);
    RECT panel_units{0, 0, 192, 92};
    MapDialogRect(p, &panel_units);
    RECT client{};
    GetClientRect(p, &client);
    EXPECT_EQ(client.right, panel_units.right);
    EXPECT_EQ(client.bottom, panel_units.bottom);
    save_png("saver_panel.png");
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_panel(), 0);
  EXPECT_EQ(steps_run(), 1);
}

// What win.ini holds, as the panel shows it; Cancel leaves the file as it
// was, whatever it held.
TEST_F(SaverPanel, ShowsWhatWinIniHoldsClampedAndCancelLeavesTheFile) {
  struct Case {
    const char* file;  // win.ini, or nullptr for none
    const char* name;
    const char* delay;
  };
  const Case kCases[] = {
      {nullptr, "Lumaterra", "10"},  // Windows' own defaults: 600 s, on
      {"[windows]\nScreenSaveTimeOut=120\nScreenSaveActive=1\n", "Lumaterra", "2"},
      {"[windows]\nScreenSaveTimeOut=150\n", "Lumaterra", "2"},  // whole minutes
      {"[windows]\nScreenSaveTimeOut=30\n", "Lumaterra", "1"},
      {"[windows]\nScreenSaveTimeOut=0\n", "Lumaterra", "1"},
      {"[windows]\nScreenSaveTimeOut=-300\n", "Lumaterra", "1"},
      {"[windows]\nScreenSaveTimeOut=soon\n", "Lumaterra", "1"},
      {"[windows]\nScreenSaveTimeOut=5940\n", "Lumaterra", "99"},
      {"[windows]\nScreenSaveTimeOut=6000\n", "Lumaterra", "99"},
      {"[windows]\nScreenSaveTimeOut=86400000\n", "Lumaterra", "99"},
      {"[windows]\nScreenSaveActive=0\n", "(None)", "10"},
      {"[windows]\nScreenSaveActive=off\n", "(None)", "10"},
      {"[windows]\nScreenSaveActive=2\n", "Lumaterra", "10"},
  };
  for (const Case& c : kCases) {
    const std::string file = c.file != nullptr ? c.file : "";
    std::filesystem::remove(win_ini());
    if (c.file != nullptr) write_win_ini(file);
    const int before = steps_run();
    step([&] {
      HWND p = panel();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(name_shown(p), c.name) << "win.ini: " << file;
      EXPECT_EQ(delay_shown(p), c.delay) << "win.ini: " << file;
      const bool saver = std::string(c.name) != "(None)";
      EXPECT_EQ(enabled(p, IDC_SAVER_TEST), saver) << "win.ini: " << file;
      EXPECT_EQ(enabled(p, IDC_SAVER_SETUP), saver) << "win.ini: " << file;
      press(VK_ESCAPE);
    });
    EXPECT_EQ(run_panel(), 0);
    EXPECT_EQ(steps_run(), before + 1) << "win.ini: " << file;
    EXPECT_EQ(std::filesystem::exists(win_ini()), c.file != nullptr) << "win.ini: " << file;
    if (c.file != nullptr) {
      EXPECT_EQ(read_win_ini(), file) << "Cancel wrote to win.ini";
    }
  }
}

TEST_F(SaverPanel, OkWritesTheDelayInSecondsAndTheSaverOn) {
  step([&] {
    HWND p = panel();
    EXPECT_EQ(GetFocus(), item(p, IDC_SAVER_NAME)) << "the first tab stop";
    press_with(VK_MENU, 'D');  // the delay's underlined letter
  });
  step([&] {
    EXPECT_EQ(GetFocus(), item(panel(), IDC_SAVER_DELAY));
    type("7");
    press(VK_RETURN);
  });
  EXPECT_EQ(run_panel(), 0);
  EXPECT_EQ(windows_value("ScreenSaveTimeOut"), "420");
  EXPECT_EQ(windows_value("ScreenSaveActive"), "1");
}

TEST_F(SaverPanel, NoneChosenWithTheKeysWritesTheSaverOff) {
  write_win_ini("[windows]\nScreenSaveTimeOut=300\nScreenSaveActive=1\n");
  step([&] { press(VK_UP); });
  step([&] {
    HWND p = panel();
    EXPECT_EQ(name_shown(p), "(None)");
    EXPECT_FALSE(enabled(p, IDC_SAVER_TEST));
    EXPECT_FALSE(enabled(p, IDC_SAVER_SETUP));
    press(VK_RETURN);
  });
  EXPECT_EQ(run_panel(), 0);
  EXPECT_EQ(windows_value("ScreenSaveActive"), "0");
  EXPECT_EQ(windows_value("ScreenSaveTimeOut"), "300");
}

// The list opened by a press on the box; a press on its first line
// chooses (None), and the saver back again on the second.
TEST_F(SaverPanel, TheOpenListChoosesWithTheMouse) {
  POINT first{};
  POINT second{};
  step([&] { click_on(item(panel(), IDC_SAVER_NAME)); });
  step([&] {
    HWND p = panel();
    EXPECT_TRUE(SendDlgItemMessage(p, IDC_SAVER_NAME, CB_GETDROPPEDSTATE, 0, 0));
    RECT field{};
    GetWindowRect(item(p, IDC_SAVER_NAME), &field);
    const LONG row = (field.bottom - field.top - 4);  // the list's rows are as high as the field's text line
    first = POINT{(field.left + field.right) / 2, field.bottom + row / 2};
    second = POINT{first.x, first.y + row};
    save_png("saver_panel_open_list.png");
    screen().click(platform::InputEvent::Button::Left, first.x, first.y, 10);
  });
  step([&] {
    HWND p = panel();
    EXPECT_FALSE(SendDlgItemMessage(p, IDC_SAVER_NAME, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(name_shown(p), "(None)");
    EXPECT_FALSE(enabled(p, IDC_SAVER_TEST));
    click_on(item(p, IDC_SAVER_NAME));
  });
  step([&] { screen().click(platform::InputEvent::Button::Left, second.x, second.y, 10); });
  step([&] {
    HWND p = panel();
    EXPECT_EQ(name_shown(p), "Lumaterra");
    EXPECT_TRUE(enabled(p, IDC_SAVER_TEST));
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_panel(), 0);
  EXPECT_EQ(steps_run(), 5);
}

TEST_F(SaverPanel, ADelayThatIsNoMinutesFromOneTo99IsToldAndNothingWritten) {
  const char* kTyped[] = {"0", "ab", " ", "-5"};
  for (const char* typed : kTyped) {
    write_win_ini("[windows]\nScreenSaveTimeOut=600\n");
    const int before = steps_run();
    step([&] {
      press_with(VK_MENU, 'D');
      type(typed);
      press(VK_RETURN);
    });
    step([&] {
      HWND box = GetActiveWindow();
      ASSERT_NE(box, panel()) << "typed \"" << typed << "\": a message box";
      EXPECT_EQ(text_of(GetDlgItem(box, -1)), "The delay must be a whole number of minutes from 1 to 99.");
      press(VK_RETURN);
    });
    step([&] {
      EXPECT_EQ(GetActiveWindow(), panel()) << "typed \"" << typed << "\": the panel stays";
      EXPECT_EQ(GetFocus(), item(panel(), IDC_SAVER_DELAY)) << "typed \"" << typed << "\"";
      press(VK_ESCAPE);
    });
    EXPECT_EQ(run_panel(), 0);
    EXPECT_EQ(steps_run(), before + 3) << "typed \"" << typed << "\"";
    EXPECT_EQ(read_win_ini(), "[windows]\nScreenSaveTimeOut=600\n") << "typed \"" << typed << "\"";
  }
}

// Setup is the settings dialog itself, owned by the panel, which is there
// again when it closes.
TEST_F(SaverPanel, SetupOpensTheSettingsDialogOverThePanel) {
  HWND p = nullptr;
  step([&] {
    p = panel();
    press_with(VK_MENU, 'U');
  });
  step([&] {
    HWND settings = GetActiveWindow();
    EXPECT_EQ(text_of(settings), "Lumaterra Screen Saver");
    EXPECT_EQ(GetParent(settings), p) << "owned by the panel";
    EXPECT_NE(GetDlgItem(settings, IDC_SHOW_MOON), nullptr);
    EXPECT_FALSE(IsWindowEnabled(p)) << "the panel waits for it";
    press(VK_ESCAPE);
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), p);
    EXPECT_EQ(GetFocus(), item(p, IDC_SAVER_SETUP));
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_panel(), 0);
  EXPECT_EQ(steps_run(), 3);
  EXPECT_EQ(read_control_ini(), "") << "the settings' Cancel wrote nothing";
}

TEST_F(SaverPanel, TestStartsThisProgramWithTheRunCommand) {
  std::vector<std::vector<std::string>> started;
  platform::set_program_starter([&](const std::vector<std::string>& words) {
    started.push_back(words);
    return true;
  });
  step([&] { press_with(VK_MENU, 'T'); });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), panel()) << "no message: the saver runs on its own";
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_panel(), 0);
  char program[260];
  GetModuleFileName(nullptr, program, sizeof program);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{program, "/s"}));
}

TEST_F(SaverPanel, ATestThatCannotStartIsTold) {
  platform::set_program_starter([](const std::vector<std::string>&) { return false; });
  step([&] { press_with(VK_MENU, 'T'); });
  step([&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(box, panel());
    EXPECT_EQ(text_of(GetDlgItem(box, -1)), "The screen saver could not be started.");
    press(VK_RETURN);
  });
  step([&] { press(VK_ESCAPE); });
  EXPECT_EQ(run_panel(), 0);
  EXPECT_EQ(steps_run(), 3);
}

// The disk refuses the file (no file may grow): the user is told which file
// and why, as the settings dialog tells, and the panel stays.
TEST_F(SaverPanel, ASaveThatFailsIsToldAndThePanelStays) {
  write_win_ini("[windows]\n");
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const sighandler_t old_signal = signal(SIGXFSZ, SIG_IGN);
  step([&] {
    rlimit small = old;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
    press(VK_RETURN);
  });
  step([&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(box, panel());
    EXPECT_EQ(text_of(box), "Screen Saver");
    EXPECT_EQ(text_of(GetDlgItem(box, -1)),
              "The settings could not be saved to " + win_ini().string() + ".\n\nFile too large.");
    press(VK_RETURN);
  });
  step([&] {
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(GetActiveWindow(), panel()) << "the panel stays";
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_panel(), 0);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_signal);
  EXPECT_EQ(steps_run(), 3);
  EXPECT_EQ(read_win_ini(), "[windows]\n");
}

}  // namespace
}  // namespace lum::test
