// Two controls of the settings dialog underline the same letter: "&Set
// Password..." and "&Start-up screen". The dialog manager searches from the
// control with the focus round the dialog in the template's order and takes
// the first usable control it finds: a check box takes the focus and
// flips, a push button takes the focus and is pressed. The Windows build
// does the same under the real dialog manager (the Wine test of Alt+S).
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/case_name.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

struct Key {
  int modifier;  // 0: none
  int vk;
};

struct MnemonicCase {
  const char* name;
  std::vector<Key> keys;  // from the dialog as it opens, with the focus on OK
  bool startup_ticked;    // "&Start-up screen" afterwards
  int focus_id;           // the control with the focus afterwards
  bool password_dialog;   // the change-password dialog came up
};

class SharedMnemonic : public HostTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(SharedMnemonic, TakesTheFirstUsableControlFromTheFocus) {
  const MnemonicCase& c = GetParam();
  HWND settings = nullptr;
  bool startup_ticked = false, password_dialog = false;
  int focus_id = 0;
  for (const Key& k : c.keys) {
    step([this, k, &settings] {
      if (settings == nullptr) settings = GetActiveWindow();
      if (k.modifier != 0)
        press_with(k.modifier, k.vk);
      else
        press(k.vk);
    });
  }
  step([&] {
    password_dialog = GetActiveWindow() != settings;
    if (password_dialog) press(VK_ESCAPE);
  });
  step([&] {
    startup_ticked = IsDlgButtonChecked(settings, IDC_STARTUP_SCREEN) != 0;
    focus_id = GetDlgCtrlID(GetFocus());
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(startup_ticked, c.startup_ticked) << c.name;
  EXPECT_EQ(password_dialog, c.password_dialog) << c.name;
  if (!c.password_dialog) {
    EXPECT_EQ(focus_id, c.focus_id) << c.name;
  }
}

constexpr Key kAltP{VK_MENU, 'P'};
constexpr Key kAltS{VK_MENU, 'S'};
constexpr Key kShiftTab{VK_SHIFT, VK_TAB};

INSTANTIATE_TEST_SUITE_P(
    Table, SharedMnemonic,
    ::testing::Values(
        // Protection off: "&Set Password..." is disabled and passed over.
        MnemonicCase{"Alt+S with Set Password disabled", {kAltS}, false, IDC_STARTUP_SCREEN, false},
        // From "&Password Protected" the search meets "&Start-up screen"
        // before it comes round to "&Set Password...".
        MnemonicCase{"Alt+P then Alt+S", {kAltP, kAltS}, false, IDC_STARTUP_SCREEN, false},
        // From "&Start-up screen" itself: the same box again.
        MnemonicCase{"Alt+P then Alt+S twice", {kAltP, kAltS, kAltS}, true, IDC_STARTUP_SCREEN, false},
        // With the focus on "&Set Password..." the button comes first.
        MnemonicCase{"Alt+S on Set Password", {kAltP, kShiftTab, kAltS}, true, 0, true}),
    ByCaseName{});

}  // namespace
}  // namespace lum::test
