// Saves that cannot reach the disk, through the program's dialogs: the
// user is told which file and why, the dialog stays open to try again or
// cancel, and the file keeps what it had. The disk is made full by letting
// no file grow (which binds root too).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

// While it lives, no file of this process may grow past a few bytes.
class FilesCannotGrow {
 public:
  FilesCannotGrow() {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FilesCannotGrow() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_signal_);
  }
  FilesCannotGrow(const FilesCannotGrow&) = delete;
  FilesCannotGrow& operator=(const FilesCannotGrow&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_signal_ = nullptr;
};

std::string expected_message() {
  return std::string("The settings could not be saved to ") + std::getenv("LUMATERRA_WINDOWS_DIR") +
         "/control.ini.\n\nFile too large.";
}

class SaveFailure : public HostTest {
 protected:
  std::optional<FilesCannotGrow> full_;
};

TEST_F(SaveFailure, TheSettingsDialogSaysWhyAndStaysOpen) {
  const std::string before = "[Screen Saver.Lumaterra]\nShowMoon=1\nStartupScreen=1\n";
  write_control_ini(before);
  HWND settings = nullptr;
  step([&] {
    settings = GetActiveWindow();
    click_on(item(settings, IDC_SHOW_MOON));
    full_.emplace();
    press(VK_RETURN);
  });
  step([&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(box, settings) << "a message box";
    EXPECT_EQ(text_of(box), "Lumaterra Screen Saver");
    EXPECT_EQ(text_of(GetDlgItem(box, -1)), expected_message());
    press(VK_RETURN);
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), settings) << "the dialog stays open";
    EXPECT_EQ(IsDlgButtonChecked(settings, IDC_SHOW_MOON), 0u) << "with what the user chose";
    full_.reset();
    press(VK_RETURN);  // and the next try, with room on the disk, saves
  });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(steps_run(), 3);
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "ShowMoon"), "0");
  EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "PWProtected"), "0");
}

TEST_F(SaveFailure, CancelAfterAFailedSaveLeavesTheFileAsItWas) {
  const std::string before = "[Screen Saver.Lumaterra]\nShowMoon=1\n";
  write_control_ini(before);
  step([&] {
    click_on(item(GetActiveWindow(), IDC_SHOW_MOON));
    full_.emplace();
    press(VK_RETURN);
  });
  step([&] { press(VK_RETURN); });  // the message box
  step([&] {
    full_.reset();
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(steps_run(), 3);
  EXPECT_EQ(read_control_ini(), before) << "nothing kept to be written later";
}

TEST_F(SaveFailure, ThePasswordIsNeverReportedChangedWhenItWasNotStored) {
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  store_password("old");
  const std::string before = read_control_ini();
  HWND settings = nullptr;
  HWND change = nullptr;
  step([&] {
    settings = GetActiveWindow();
    press_with(VK_MENU, 'S');
  });
  step([&] {
    change = GetActiveWindow();
    type("old");
    press(VK_TAB);
    type("new");
    press(VK_TAB);
    type("new");
    full_.emplace();
    press(VK_RETURN);
  });
  step([&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(box, change) << "a message box";
    EXPECT_EQ(text_of(box), "Change Password");
    EXPECT_EQ(text_of(GetDlgItem(box, -1)), expected_message());
    press(VK_RETURN);
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), change) << "the change-password dialog stays open";
    EXPECT_EQ(GetWindowTextLength(item(change, IDC_NEW_PASSWORD)), 3) << "with what was typed";
    full_.reset();
    press(VK_ESCAPE);
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), settings);
    press(VK_ESCAPE);
  });
  run_program("/c");
  EXPECT_EQ(steps_run(), 5);
  EXPECT_EQ(read_control_ini(), before) << "the old password still unlocks";
}

// The settings dialog saved over and over, each time with all three boxes
// flipped, by a process killed at a random moment: the file always holds
// the three values of one save, and the next save clears what a killed one
// left.
TEST_F(SaveFailure, ASettingsDialogKilledWhileItSavesLeavesAllOldOrAllNew) {
  std::string bulk = "[Bulk]\n";
  for (int i = 0; i < 4000; ++i) bulk += "line" + std::to_string(i) + "=" + std::string(40, 'b') + "\n";
  write_control_ini(bulk + "[Screen Saver.Lumaterra]\nPWProtected=0\nShowMoon=0\nStartupScreen=0\n");
  const std::filesystem::path dir = std::getenv("LUMATERRA_WINDOWS_DIR");
  auto leftovers = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.path().filename() != "control.ini";
    return n;
  };
  // A child that saves the dialog over and over (or once, when `once`);
  // returns when its first dialog is up.
  auto start_saving = [&](bool once) {
    std::fflush(nullptr);
    int ready[2];
    if (pipe(ready) != 0) return pid_t{-1};
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      do {
        step([&] {
          HWND d = GetActiveWindow();
          for (int id : {IDC_PW_PROTECTED, IDC_SHOW_MOON, IDC_STARTUP_SCREEN}) click_on(item(d, id));
        });
        step([&] {
          press(VK_RETURN);
          // Its first dialog is up: the parent's pause starts now, however
          // long this process took to get here.
          if (ready[1] >= 0 && write(ready[1], "!", 1) >= 0) close(ready[1]);
          ready[1] = -1;
        });
        run_program("/c");
      } while (!once);
      _exit(0);
    }
    close(ready[1]);
    char signal_byte = 0;
    const bool up = child > 0 && read(ready[0], &signal_byte, 1) == 1;
    close(ready[0]);
    return up ? child : pid_t{-1};
  };

  // How long one save takes in this build on this machine, so that the
  // kills below fall before, during and after saves whether the build is
  // optimised or instrumented and however loaded the machine is.
  const pid_t timed = start_saving(true);
  ASSERT_GT(timed, 0);
  const auto calibration_start = std::chrono::steady_clock::now();
  waitpid(timed, nullptr, 0);
  const auto one_save_us = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - calibration_start).count();
  const std::string calibrated = profile_value("Screen Saver.Lumaterra", "PWProtected");
  ASSERT_EQ(calibrated, "1") << "the uninterrupted save";

  std::mt19937 random(31337);
  std::uniform_int_distribution<long> pause_us(0, std::max<long>(20000, 3 * one_save_us));
  int rounds_with_leftovers = 0;
  int changes = 0;
  std::string last = calibrated;
  for (int round = 0; round < 200; ++round) {
    const pid_t child = start_saving(false);
    ASSERT_GT(child, 0) << "round " << round;
    usleep(static_cast<useconds_t>(pause_us(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const std::string protection = profile_value("Screen Saver.Lumaterra", "PWProtected");
    ASSERT_TRUE(protection == "0" || protection == "1") << "round " << round;
    changes += protection != last;
    last = protection;
    EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "ShowMoon"), protection) << "round " << round << ": a mixture";
    EXPECT_EQ(profile_value("Screen Saver.Lumaterra", "StartupScreen"), protection) << "round " << round;
    EXPECT_EQ(read_control_ini().size(), bulk.size() + 66) << "round " << round;
    rounds_with_leftovers += leftovers() > 0;
    WritePrivateProfileString("Screen Saver.Lumaterra", "Round", std::to_string(round).c_str(), "control.ini");
    WritePrivateProfileString("Screen Saver.Lumaterra", "Round", nullptr, "control.ini");
    EXPECT_EQ(leftovers(), 0) << "round " << round << ": the next save left the killed one's file";
  }
  EXPECT_GT(changes, 10) << "the killed dialogs saved";
  std::printf("of 200 kills: %d after the values changed, %d that left a temporary file until the next save\n",
              changes, rounds_with_leftovers);
}

}  // namespace
}  // namespace lum::test
