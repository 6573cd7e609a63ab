// Two programs saving into the same control.ini at the same moment: one
// the settings as the dialog saves them (several keys, held and written
// together), the other the password. Each round lets both go at once; every
// save that reported success must be in the file afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/kernel/profile/profile_cache.h"
#include "tests/platform/kernel/profile_test_support.h"
#include "win16.h"

namespace {

using ProfileConcurrency = lum::platform::testing::ProfileTest;

constexpr int kRounds = 1000;
constexpr int kRoundLimitMs = 10000;
constexpr const char* kSaver = "Screen Saver.Lumaterra";

bool save_settings(int round) {
  const lum::platform::ProfileWriteHold dialog;
  const std::string v = std::to_string(round);
  WritePrivateProfileString(kSaver, "ShowMoon", v.c_str(), "control.ini");
  WritePrivateProfileString(kSaver, "StartupScreen", v.c_str(), "control.ini");
  return WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini") == TRUE;
}

bool save_password(int round) {
  return WritePrivateProfileString("ScreenSaver", "Password", ("P" + std::to_string(round)).c_str(), "control.ini") ==
         TRUE;
}

// A process that saves once each time it is told to, and answers whether
// the save reported success; it ends when its orders end.
class Saver {
 public:
  explicit Saver(const std::function<bool(int)>& save) {
    std::array<int, 2> orders{}, answers{};
    if (pipe(orders.data()) != 0 || pipe(answers.data()) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(orders[1]);
      close(answers[0]);
      int round = 0;
      while (read(orders[0], &round, sizeof round) == static_cast<ssize_t>(sizeof round)) {
        const char ok = save(round) ? 'y' : 'n';
        if (write(answers[1], &ok, 1) != 1) break;
      }
      _exit(0);
    }
    close(orders[0]);
    close(answers[1]);
    orders_ = orders[1];
    answers_ = answers[0];
  }
  ~Saver() {
    if (orders_ >= 0) close(orders_);  // its orders end: it ends
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    if (answers_ >= 0) close(answers_);
  }
  bool started() const { return pid_ > 0 && orders_ >= 0; }
  bool order(int round) const { return write(orders_, &round, sizeof round) == static_cast<ssize_t>(sizeof round); }
  // 'y' or 'n'; '?' when no answer came within the round's limit.
  char answer() const {
    pollfd p{answers_, POLLIN, 0};
    char ok = '?';
    if (poll(&p, 1, kRoundLimitMs) == 1 && read(answers_, &ok, 1) != 1) ok = '?';
    return ok;
  }

 private:
  pid_t pid_ = -1;
  int orders_ = -1;
  int answers_ = -1;
};

TEST_F(ProfileConcurrency, TwoProgramsSavingAtOnceLoseNoReportedSave) {
  // Lines enough that a save takes a while, so that the two overlap.
  std::string bulk = "[Bulk]\n";
  for (int i = 0; i < 300; ++i) bulk += "line" + std::to_string(i) + "=" + std::string(40, 'b') + "\n";
  write("control.ini", bulk);
  const Saver settings(save_settings);
  const Saver password(save_password);
  ASSERT_TRUE(settings.started() && password.started());
  int lost = 0;
  for (int round = 1; round <= kRounds; ++round) {
    ASSERT_TRUE(settings.order(round) && password.order(round)) << "round " << round;
    const char settings_ok = settings.answer();
    const char password_ok = password.answer();
    ASSERT_EQ(settings_ok, 'y') << "round " << round << ": the settings' save reported failure or hung";
    ASSERT_EQ(password_ok, 'y') << "round " << round << ": the password's save reported failure or hung";
    const UINT moon = GetPrivateProfileInt(kSaver, "ShowMoon", 0, "control.ini");
    const UINT startup = GetPrivateProfileInt(kSaver, "StartupScreen", 0, "control.ini");
    char stored[32] = "";
    GetPrivateProfileString("ScreenSaver", "Password", "", stored, sizeof stored, "control.ini");
    const bool whole = moon == static_cast<UINT>(round) && startup == static_cast<UINT>(round) &&
                       std::string(stored) == "P" + std::to_string(round);
    if (!whole) {
      ++lost;
      ADD_FAILURE() << "round " << round << ": ShowMoon=" << moon << " StartupScreen=" << startup << " Password="
                    << stored << ", both saves reported done";
      if (lost >= 5) break;
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(GetPrivateProfileInt("Bulk", "line299", 1, "control.ini"), 0u) << "the rest of the file is kept";
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "control.ini") << "left behind";
  }
}

}  // namespace
