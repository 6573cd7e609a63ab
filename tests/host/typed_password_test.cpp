// Characters the code page cannot hold, typed as a desktop keyboard gives
// them, into the password fields: each is refused with the system's beep and
// not entered, so that the field holds what the user saw go in and the
// stored password is the one typed. Accented Latin letters are entered.
#include <string>

#include "host/password_scramble.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

class TypedPassword : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  }
  static std::string field_text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
};

TEST_F(TypedPassword, CharactersTheCodePageLacksAreRefusedWithABeepAndTheRestIsEntered) {
  const struct {
    const char* name;
    const char* typed;  // UTF-8
    std::string entered;  // code page 1252
    int beeps;
  } cases[] = {
      {"Cyrillic", "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C" "7", "7", 6},
      {"CJK", "a\xE6\x97\xA5\xE6\x9C\xAC" "b", "ab", 2},
      {"emoji", "\xF0\x9F\x8C\x8D" "x", "x", 1},
      {"accented Latin", "\xC3\xA9t\xC3\xA9\xE2\x82\xAC", "\xE9t\xE9\x80", 0},
  };
  int runs = 0;
  for (const auto& c : cases) {
    int before = 0;
    step([&] { press_with(VK_MENU, 'S'); });
    step([&] {
      before = screen().beeps();
      screen().type_utf8(c.typed, 10);
    });
    step([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(field_text(d, IDC_NEW_PASSWORD), c.entered) << c.name;
      EXPECT_EQ(screen().beeps() - before, c.beeps) << c.name;
      press(VK_TAB);
      screen().type_utf8(c.typed, 10);
      press(VK_RETURN);
    });
    step([&] { press(VK_ESCAPE); });
    run_program("/c");
    EXPECT_EQ(steps_run(), 4 * ++runs) << c.name;
    char expected[32];
    lstrcpy(expected, c.entered.c_str());
    FoldAndScramble(expected);
    EXPECT_EQ(profile_value("ScreenSaver", "Password"), expected) << c.name << ": what was seen is what is stored";
    write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  }
}

TEST_F(TypedPassword, OutsideAnEditFieldAForeignCharacterMakesNoSound) {
  step([&] {
    ASSERT_EQ(GetFocus(), item(GetActiveWindow(), IDOK));
    screen().type_utf8("\xD0\xBF", 10);
  });
  step([&] {
    EXPECT_EQ(screen().beeps(), 0);
    press(VK_ESCAPE);
  });
  run_program("/c");
  EXPECT_EQ(steps_run(), 2);
}

}  // namespace
}  // namespace lum::test
