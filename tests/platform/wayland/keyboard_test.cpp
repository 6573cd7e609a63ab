// The compositor's keys as the platform hears them: virtual keys by the
// layout's symbol or the key's place, the characters they type, and the
// repeat of a key held down, through a keymap compiled by xkbcommon as a
// compositor sends one.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <deque>
#include <string>

#include "platform/wayland/key_map.h"
#include "platform/wayland/keyboard.h"
#include "tests/support/case_name.h"
#include "win16.h"

namespace lum::test {
namespace {

using platform::InputEvent;
using platform::wayland::Keyboard;
using platform::wayland::virtual_key_of;

// One row of the table. The keysym is given by hand, so virtual_key_of is checked without a keymap
// or a Keyboard; a want of 0 stands for no code at all.
struct KeyCase {
  const char* name;
  std::uint32_t code;
  std::uint32_t symbol;
  bool num_lock;
  int want;
};

class WaylandKeyMap : public ::testing::TestWithParam<KeyCase> {};

// The name is printed with a mismatch because the codes alone would not tell which row failed.
TEST_P(WaylandKeyMap, GivesThePlatformsCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(virtual_key_of(c.code, c.symbol, c.num_lock), c.want) << c.name;
}

// The rows fix which input wins. A symbol in a-z beats the key's place, so KEY_Q with the symbol a
// gives 'A'. A symbol that is neither such a letter nor a digit leaves the place to decide: KEY_2
// with eacute gives '2', KEY_SEMICOLON with odiaeresis gives 0xBA. Both keypad 5 rows pass the
// same symbol, KP_Begin, so Num Lock alone turns VK_CLEAR into VK_NUMPAD5.
INSTANTIATE_TEST_SUITE_P(
    Table, WaylandKeyMap,
    ::testing::Values(KeyCase{"a", KEY_A, XKB_KEY_a, false, 'A'},
                      KeyCase{"q where a French layout has a", KEY_Q, XKB_KEY_a, false, 'A'},
                      KeyCase{"a letter key typing a letter outside a-z", KEY_SEMICOLON, XKB_KEY_odiaeresis,
                              false, 0xBA},
                      KeyCase{"7 of the top row", KEY_7, XKB_KEY_7, false, '7'},
                      KeyCase{"top-row digit key typing no digit", KEY_2, XKB_KEY_eacute, false, '2'},
                      KeyCase{"keypad 5, Num Lock on", KEY_KP5, XKB_KEY_KP_Begin, true, VK_NUMPAD5},
                      KeyCase{"keypad 5, Num Lock off", KEY_KP5, XKB_KEY_KP_Begin, false, VK_CLEAR},
                      KeyCase{"keypad 0, Num Lock off", KEY_KP0, XKB_KEY_KP_Insert, false, VK_INSERT},
                      KeyCase{"keypad point, Num Lock on", KEY_KPDOT, XKB_KEY_KP_Delete, true, VK_DECIMAL},
                      KeyCase{"keypad Enter", KEY_KPENTER, XKB_KEY_KP_Enter, false, VK_RETURN},
                      KeyCase{"F11", KEY_F11, XKB_KEY_F11, false, VK_F1 + 10},
                      KeyCase{"right Control", KEY_RIGHTCTRL, XKB_KEY_Control_R, false, VK_CONTROL},
                      KeyCase{"Escape", KEY_ESC, XKB_KEY_Escape, false, VK_ESCAPE},
                      KeyCase{"slash", KEY_SLASH, XKB_KEY_slash, false, 0xBF},
                      KeyCase{"a key the platform has no code for", KEY_PLAYPAUSE, XKB_KEY_XF86AudioPlay, false, 0}),
    ByCaseName{});

// A keyboard with the keymap of `layout`, handed over in a file as a
// compositor hands it.
bool give_keymap(Keyboard& keyboard, const char* layout) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
  // Each step runs only if the one before gave something. Missing layout data therefore ends in a
  // null text and a false return, which the tests turn into a skip, not a failure.
  xkb_keymap* keymap = context != nullptr ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                          : nullptr;
  char* text = keymap != nullptr ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  bool given = false;
  if (text != nullptr) {
    // The terminating zero is counted and written too, so the size handed to use_keymap covers it.
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    // A short write counts as a failure, so the keyboard is never handed a keymap cut off in the
    // middle.
    given = fd >= 0 && write(fd, text, size) == ssize_t(size);
    if (given) keyboard.use_keymap(fd, std::uint32_t(size));
    // xkbcommon allocates this string for the caller, who must free it.
    std::free(text);
  }
  // Both unref calls accept null, so a step that failed above needs no cleanup path of its own.
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return given;
}

TEST(WaylandKeyboard, KeysCarryTheCharactersTheyType) {
  Keyboard keyboard;
  if (!give_keymap(keyboard, "us")) GTEST_SKIP() << "no XKB data to compile a United States keymap";
  std::deque<InputEvent> out;
  keyboard.key(KEY_A, true, 0, out);
  keyboard.key(KEY_A, false, 10, out);
  keyboard.key(KEY_ENTER, true, 20, out);
  // Down, up and down again: each call to key adds exactly one event, in the order of the calls.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::KeyDown);
  EXPECT_EQ(out[0].virtual_key, 'A');
  EXPECT_EQ(out[0].character, 'a') << "a types a";
  EXPECT_EQ(out[1].kind, InputEvent::Kind::KeyUp);
  EXPECT_EQ(out[1].character, 0) << "a key up types nothing";
  EXPECT_EQ(out[2].virtual_key, VK_RETURN);
  EXPECT_EQ(out[2].character, 0) << "Return's control character is the platform's to derive";
}

TEST(WaylandKeyboard, ACharacterOutsideTheCodePageComesAsForeign) {
  Keyboard keyboard;
  if (!give_keymap(keyboard, "ru")) GTEST_SKIP() << "no XKB data to compile a Russian keymap";
  std::deque<InputEvent> out;
  keyboard.key(KEY_F, true, 0, out);  // а (Cyrillic a) on the Russian layout
  ASSERT_EQ(out.size(), 1u);
  // The symbol here is Cyrillic, so the place of the key decides, by the same rule as the
  // semicolon row of the table.
  EXPECT_EQ(out[0].virtual_key, 'F') << "a letter key typing a letter outside a-z keeps its place";
  // The two character fields are told apart: character stays 0 and the code point goes to
  // foreign_character alone, so a reader of character never gets a wrong letter.
  EXPECT_EQ(out[0].character, 0);
  EXPECT_EQ(out[0].foreign_character, U'\u0430');
}

TEST(WaylandKeyboard, AKeyHeldRepeatsAfterTheDelayAtTheRate) {
  Keyboard keyboard;
  if (!give_keymap(keyboard, "us")) GTEST_SKIP() << "no XKB data to compile a United States keymap";
  keyboard.set_repeat(10, 500);  // every 100 ms after half a second
  std::deque<InputEvent> out;
  keyboard.key(KEY_B, true, 1000, out);
  // The time is absolute, on the same clock as the key's own: pressed at 1000 plus the delay of
  // 500 gives 1500.
  ASSERT_EQ(keyboard.next_repeat_ms(), std::optional<std::uint64_t>(1500));
  // One millisecond short of the due time must add nothing, so out still holds just the key down.
  keyboard.repeat_due(1499, out);
  EXPECT_EQ(out.size(), 1u) << "no repeat before the delay";
  keyboard.repeat_due(1500, out);
  // The first repeat moves the due time on by 1000 / 10 = 100 ms, to 1600, so this call adds the
  // second. With the key down that makes three events.
  keyboard.repeat_due(1600, out);
  EXPECT_EQ(out.size(), 3u) << "a repeat at the delay and one a tenth of a second later";
  EXPECT_EQ(out.back().virtual_key, 'B');
  EXPECT_EQ(out.back().character, 'b');
  // The release adds an event of its own to out, so the count and the last event are checked
  // before it.
  keyboard.key(KEY_B, false, 1650, out);
  EXPECT_FALSE(keyboard.next_repeat_ms().has_value()) << "a key let go repeats no more";
  // B has been let go by now, so a due time here could come only from Shift's own press.
  keyboard.key(KEY_LEFTSHIFT, true, 2000, out);
  EXPECT_FALSE(keyboard.next_repeat_ms().has_value()) << "Shift does not repeat";
}

}  // namespace
}  // namespace lum::test
