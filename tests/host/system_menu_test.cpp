// The windows' system menus and frames as Windows 3.1's behave: a press on
// the system-menu box or Alt+Space opens the menu below the box, its Move
// and Close do what they say, a double-click on the box closes the window
// (not while Close is grey), Escape or a press elsewhere leaves the menu;
// the help page closes with Escape; and the settings dialog's focus
// rectangle stays inside its check box.
#include <cstdint>
#include <string>
#include <vector>

#include "host/def_saver_proc.h"
#include "host/password_dialogs.h"
#include "platform/gdi/display_surface.h"
#include "platform/user/window.h"
#include "render/saver_globals.h"
#include "resources/resource.h"
#include "tests/support/case_name.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

using platform::InputEvent;

// Drives the program's windows with simulated keys and mouse clicks and checks what is on the
// screen between them. A test queues callbacks with step, then starts the program with
// run_program, during which they run in order; input sent in one callback is judged in a later
// one. The callbacks write into locals captured by reference, so checks that need the finished run
// stand after run_program. The shared fixture finds the open menu and works out screen points from
// live window rectangles, so it has to be asked while the window exists. Failing to close a window
// would leave the run waiting, so the last steps close whatever is left.
const char kSettingsTitle[] = "Lumaterra Screen Saver";
const char kHelpTitle[] = "Control Panel Help";

class SystemMenu : public HostTest {
 protected:
  // The open system menu: the shown top-level window of the menu class.
  static HWND open_menu() {
    // The menu is a top-level window of its own, recognised by the system's class name for menus.
    // The visibility test matters: a menu window that exists but is hidden counts as no menu, and
    // the result is then null.
    for (HWND h : platform::user::top_levels()) {
      const platform::user::Window* w = platform::user::find_window(h);
      if (w != nullptr && w->window_class != nullptr && w->window_class->name == "#32768" && IsWindowVisible(h))
        return h;
    }
    return nullptr;
  }
  // A point of the window's system-menu box and of its caption, on the screen.
  static POINT system_box(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // Six pixels inside the dialog frame lands in the box at the left end of the caption. The hit
    // test that follows proves it, so a change in the metrics shows up here and not as a puzzling
    // failure later. WM_NCHITTEST takes screen coordinates, which is why p is not converted.
    const POINT p{r.left + GetSystemMetrics(SM_CXDLGFRAME) + 6, r.top + GetSystemMetrics(SM_CYDLGFRAME) + 6};
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(p.x, p.y)), HTSYSMENU) << "not the box";
    return p;
  }
  static POINT caption(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // Same height as system_box but halfway across the window, clear of the box at the left end.
    const POINT p{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYDLGFRAME) + 6};
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(p.x, p.y)), HTCAPTION) << "not the caption";
    return p;
  }
  // The middle of line `index` (separators count) of a menu whose lines are
  // all `rows` high but for separators of half that.
  static POINT menu_line(HWND menu, int index) {
    RECT r{};
    GetWindowRect(menu, &r);
    const LONG row = (r.bottom - r.top - 2) / 2;  // a dialog's menu: two lines
    return POINT{(r.left + r.right) / 2, r.top + 1 + row * index + row / 2};
  }
  void click_at(POINT p) { screen().click(InputEvent::Button::Left, p.x, p.y, 10); }
  // Both clicks fall at the same point within a single step, which makes them a double-click.
  // Clicks sent from separate steps are meant to count as two single ones.
  void double_click_at(POINT p) {
    click_at(p);
    click_at(p);
  }
  static RECT rect_of(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
};

// ---- The settings dialog's menu closes it as Cancel does ----------------

struct CloseCase {
  // Not just a label: open_the_way and close_the_way compare this text to choose their input, so a
  // case renamed here without them falls into their last branch.
  const char* name;
  bool opens_menu;  // the way first opens the menu, then chooses Close in it
};

// Splits each way of closing into the input that opens the menu and the input that chooses Close,
// because the menu has to be up before its position can be checked.
class SettingsMenuClose : public SystemMenu, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void close_the_way(HWND settings, HWND menu);
  void open_the_way(HWND settings);
};

// Sends the first input of the case. Both Alt+Space cases share the last branch, as they differ
// only in how Close is chosen afterwards.
void SettingsMenuClose::open_the_way(HWND settings) {
  const std::string name = GetParam().name;
  if (name == "double-click on the box") {
    double_click_at(system_box(settings));
  } else if (name == "click on the box, then on Close") {
    click_at(system_box(settings));
  } else {
    press_with(VK_MENU, VK_SPACE);
  }
}

// Runs while the menu is open: checks where it hangs, then chooses Close. The double-click case
// never comes here, since its opens_menu is false.
void SettingsMenuClose::close_the_way(HWND settings, HWND menu) {
  const std::string name = GetParam().name;
  // Both rectangles are read before any input is sent, as choosing Close takes the menu and the
  // dialog away.
  const RECT window = rect_of(settings), at = rect_of(menu);
  EXPECT_EQ(at.left, window.left + GetSystemMetrics(SM_CXDLGFRAME)) << name << ": the menu starts below the box";
  POINT client{0, 0};
  // The client area's origin on the screen is the first row under the caption, which is where the
  // menu's top edge must lie.
  ClientToScreen(settings, &client);
  EXPECT_EQ(at.top, client.y) << name << ": the menu hangs from the caption";
  EXPECT_EQ(GetActiveWindow(), settings) << name << ": the dialog stays active under its menu";
  if (name == "click on the box, then on Close") {
    // Lines count from 0, so 1 is Close, below Move.
    click_at(menu_line(menu, 1));
  } else if (name == "Alt+Space, then C") {
    press('C');
  } else {
    press(VK_DOWN);  // from Move to Close
    press(VK_RETURN);
  }
}

TEST_P(SettingsMenuClose, ClosesTheDialogAsCancelDoes) {
  const CloseCase& c = GetParam();
  // Filled in by the steps and compared after the run; menu_seen stays false if the menu step was
  // not queued or stopped at its assertion.
  bool menu_seen = false, open_after = false;
  HWND settings = nullptr;
  step([&] {
    settings = GetActiveWindow();
    ASSERT_EQ(text_of(settings), kSettingsTitle);
    click_on(item(settings, IDC_SHOW_MOON));  // a change that Cancel does not keep
  });
  step([&] { open_the_way(settings); });
  // Decided while queueing, before the program starts. The double-click case gets no menu step, so
  // its run is one step shorter.
  if (c.opens_menu) {
    step([&] {
      HWND menu = open_menu();
      ASSERT_NE(menu, nullptr) << c.name << ": no system menu";
      menu_seen = true;
      save_png("system_menu_" + case_name(c.name) + ".png");
      close_the_way(settings, menu);
    });
  }
  // The state is noted before Escape is sent, so the fallback that ends a run with the dialog
  // still open cannot hide the failure.
  step([&] {
    open_after = top_level_titled(kSettingsTitle) != nullptr;
    if (open_after) press(VK_ESCAPE);
  });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(menu_seen, c.opens_menu) << c.name;
  EXPECT_FALSE(open_after) << c.name << ": the dialog is still open";
  // The test wrote no settings beforehand, so an empty file shows that the Moon change was dropped
  // and nothing else was saved.
  EXPECT_EQ(read_control_ini(), "") << c.name << ": closing kept the change, as OK would";
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsMenuClose,
                         ::testing::Values(CloseCase{"click on the box, then on Close", true},
                                           CloseCase{"Alt+Space, then C", true},
                                           CloseCase{"Alt+Space, Down and Enter", true},
                                           CloseCase{"double-click on the box", false}),
                         ByCaseName{});

// Opens the menu three times and leaves it by Escape, by a press on Cancel and by a second press
// on the box. After each, the dialog must still be active, which shows that the input was used up
// by the menu.
TEST_F(SystemMenu, EscapeOrAPressElsewhereLeavesTheMenuAndTheDialogGoesOn) {
  HWND settings = nullptr, focus = nullptr;
  step([&] {
    settings = GetActiveWindow();
    // Kept to show that opening and leaving the menu gives the focus back to the same control.
    focus = GetFocus();
    press_with(VK_MENU, VK_SPACE);
  });
  step([&] {
    ASSERT_NE(open_menu(), nullptr) << "Alt+Space opened no menu";
    press(VK_ESCAPE);
  });
  step([&] {
    EXPECT_EQ(open_menu(), nullptr) << "Escape left the menu open";
    EXPECT_EQ(GetActiveWindow(), settings) << "Escape in the menu closed the dialog";
    EXPECT_EQ(GetFocus(), focus) << "the focus moved";
    click_at(system_box(settings));
  });
  step([&] {
    ASSERT_NE(open_menu(), nullptr) << "a click on the box opened no menu";
    // Cancel is chosen as the target because a press that went through the menu to the button
    // would close the dialog and be noticed.
    click_at(centre_of(item(settings, IDCANCEL)));  // a press elsewhere only leaves the menu
  });
  step([&] {
    EXPECT_EQ(open_menu(), nullptr) << "a press elsewhere left the menu open";
    EXPECT_EQ(GetActiveWindow(), settings) << "the press went on to Cancel";
    click_at(system_box(settings));
  });
  // A step that sends no input, so that time passes between the two presses on the box and they do
  // not pair up as a double-click.
  step([&] { ASSERT_NE(open_menu(), nullptr); });
  step([&] {
    ASSERT_NE(open_menu(), nullptr);
    click_at(system_box(settings));  // long after the first: the box closes the menu, not the dialog
  });
  step([&] {
    EXPECT_EQ(open_menu(), nullptr) << "a second press on the box left the menu open";
    EXPECT_EQ(GetActiveWindow(), settings) << "a slow second press on the box closed the dialog";
    press(VK_ESCAPE);
  });
  run_program("/c");
  // Had the dialog closed early, the remaining steps and their checks would not have run; the
  // count rules out passing that way.
  EXPECT_EQ(steps_run(), 8);
}

// Makes three moves in turn, accepted by Enter, cancelled by Escape and dragged by the mouse, and
// compares the rectangle after each with the one before it.
TEST_F(SystemMenu, MoveTakesTheArrowKeysOrTheCaptionUnderThePointer) {
  HWND settings = nullptr;
  RECT start{}, moved{}, put_back{}, dragged{};
  step([&] {
    settings = GetActiveWindow();
    start = rect_of(settings);
    press_with(VK_MENU, VK_SPACE);
  });
  step([&] {
    // M chooses Move in the open menu; from then on the arrows shift the window until Enter
    // accepts the place.
    press('M');
    press(VK_RIGHT);
    press(VK_RIGHT);
    press(VK_DOWN);
    press(VK_RETURN);
  });
  step([&] {
    moved = rect_of(settings);
    press_with(VK_MENU, VK_SPACE);
  });
  step([&] {
    press('M');
    // Moves away first, so that Escape has something to undo.
    press(VK_LEFT);
    press(VK_ESCAPE);  // back where the move began
  });
  step([&] {
    put_back = rect_of(settings);
    // Taken afresh because the dialog no longer lies where it started.
    const POINT p = caption(settings);
    screen().button_down(InputEvent::Button::Left, p.x, p.y, 10);
    screen().move_mouse(p.x + 10, p.y + 5, 10);
    // The drag goes by the pointer's total way from the press, not by the sum of the offsets: (10,
    // 5) and then (30, 20) must give 30 and 20, not 40 and 25.
    screen().move_mouse(p.x + 30, p.y + 20, 10);
    screen().button_up(InputEvent::Button::Left, p.x + 30, p.y + 20, 10);
  });
  step([&] {
    dragged = rect_of(settings);
    EXPECT_EQ(open_menu(), nullptr);
    EXPECT_EQ(GetActiveWindow(), settings);
    press(VK_ESCAPE);
  });
  run_program("/c");
  // An arrow key moves by 8 pixels, so two to the right make 16 and one down makes 8.
  EXPECT_EQ(moved.left - start.left, 16) << "two steps right";
  EXPECT_EQ(moved.top - start.top, 8) << "one step down";
  // Compared with moved, not start: cancelling the second move must not undo the first.
  EXPECT_EQ(put_back.left, moved.left) << "Escape put it back where that move began";
  EXPECT_EQ(put_back.top, moved.top);
  EXPECT_EQ(dragged.left - put_back.left, 30) << "the caption followed the pointer";
  EXPECT_EQ(dragged.top - put_back.top, 20);
  EXPECT_EQ(dragged.right - dragged.left, start.right - start.left) << "moving kept the size";
}

// ---- The password prompt, whose Close is grey --------------------------

TEST_F(SystemMenu, ThePromptsGreyCloseNeitherClosesItNorEndsTheSaver) {
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\nStartupScreen=0\n");
  store_password("secret");
  HWND prompt = nullptr;
  // A key press during the saver brings up the prompt when a password is set.
  step([&] { press('X'); });
  step([&] {
    prompt = GetActiveWindow();
    ASSERT_NE(prompt, SaverWindow) << "no prompt";
    // The first press opens the menu and the second must leave it again, with no close since the
    // command is grey.
    double_click_at(system_box(prompt));
  });
  step([&] {
    EXPECT_EQ(open_menu(), nullptr) << "the double-click's second press left the menu";
    EXPECT_EQ(GetActiveWindow(), prompt) << "the double-click closed the prompt with Close grey";
    press_with(VK_MENU, VK_SPACE);
  });
  step([&] {
    ASSERT_NE(open_menu(), nullptr) << "Alt+Space opened no menu on the prompt";
    press('C');  // grey: a beep, and the menu stays
  });
  step([&] {
    EXPECT_NE(open_menu(), nullptr) << "the grey Close left the menu";
    EXPECT_EQ(GetActiveWindow(), prompt);
    press(VK_ESCAPE);
  });
  step([&] {
    EXPECT_EQ(open_menu(), nullptr);
    EXPECT_EQ(PromptActive, 1) << "the prompt is still asking";
    // Beeps are counted over the whole run, so this asks for at least one and not an exact number.
    EXPECT_GE(screen().beeps(), 1) << "no beep for the grey Close";
    press(VK_ESCAPE);  // the prompt's Cancel
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), SaverWindow);
    // Cancelling the prompt returns to the running saver, so the test has to end it itself.
    PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  run_program("/s");
  EXPECT_EQ(steps_run(), 7);
}

// ---- The help page from Change Password --------------------------------

struct HelpCloseCase {
  const char* name;
};

// Adds nothing to the fixture but the parameter, which TEST_P needs.
class HelpPageClose : public SystemMenu, public ::testing::WithParamInterface<HelpCloseCase> {};

TEST_P(HelpPageClose, ClosesThePageAndTheDialogGoesOn) {
  const std::string way = GetParam().name;
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  HWND help = nullptr;
  // Starts as true so that the check fails if the step that looks for the page is never reached.
  bool help_after = true;
  std::string active_after;
  step([&] { press_with(VK_MENU, 'S'); });  // Set Password...
  step([&] { press_with(VK_MENU, 'H'); });
  step([&] {
    help = top_level_titled(kHelpTitle);
    ASSERT_NE(help, nullptr) << "no help page";
    click_on(help);  // the page takes the keyboard
  });
  step([&] {
    // The way of closing is tried only once the page has the keyboard; otherwise Escape would go
    // to the dialog.
    ASSERT_EQ(GetActiveWindow(), help) << "a click did not activate the page";
    if (way == "Escape") {
      press(VK_ESCAPE);
    } else if (way == "Alt+Space, then C") {
      press_with(VK_MENU, VK_SPACE);
      press('C');
    } else {
      double_click_at(system_box(help));
    }
  });
  step([&] {
    help_after = top_level_titled(kHelpTitle) != nullptr;
    active_after = text_of(GetActiveWindow());
    // This Escape cancels Change Password, and the next step's cancels the settings dialog.
    press(VK_ESCAPE);
  });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  EXPECT_FALSE(help_after) << way << ": the help page is still open";
  EXPECT_EQ(active_after, "Change Password") << way << ": the dialog did not take the keyboard back";
  EXPECT_EQ(steps_run(), 6);
}

INSTANTIATE_TEST_SUITE_P(Table, HelpPageClose,
                         ::testing::Values(HelpCloseCase{"Escape"}, HelpCloseCase{"Alt+Space, then C"},
                                           HelpCloseCase{"double-click on the box"}),
                         ByCaseName{});

// ---- The focus rectangle -----------------------------------------------

TEST_F(SystemMenu, TheStartUpScreensFocusRectangleStaysInsideItsCheckBox) {
  HWND settings = nullptr, box = nullptr;
  std::vector<std::uint32_t> without, with;
  const auto screen_now = [] {
    // Pending paints are carried out first; without this the copy could miss drawing that is still
    // waiting, such as the focus dots.
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
    const auto& rgb = platform::gdi::screen_rgb();
    return std::vector<std::uint32_t>(rgb.begin(), rgb.end());
  };
  step([&] {
    settings = GetActiveWindow();
    box = item(settings, IDC_STARTUP_SCREEN);
    // Taken before SetFocus, so the two pictures differ by the focus change.
    without = screen_now();
    SetFocus(box);
  });
  RECT control{}, client{};
  POINT origin{0, 0};
  step([&] {
    with = screen_now();
    EXPECT_EQ(GetFocus(), box);
    // Positions are read here because the windows are gone once Escape has ended the run.
    control = rect_of(box);
    GetClientRect(settings, &client);
    ClientToScreen(settings, &origin);
    press(VK_ESCAPE);
  });
  run_program("/c");
  ASSERT_EQ(with.size(), without.size());
  const int width = platform::gdi::screen_width();
  int changed = 0, outside = 0;
  LONG rightmost = -1;
  for (std::size_t i = 0; i < with.size(); ++i) {
    if (with[i] == without[i]) continue;
    // Pixels are stored row by row: at a width of 640, index 6410 is x 10, y 10.
    const LONG x = static_cast<LONG>(i % static_cast<std::size_t>(width));
    const LONG y = static_cast<LONG>(i / static_cast<std::size_t>(width));
    // The row of the check box from its left on (the OK button loses its
    // own focus rectangle meanwhile).
    if (y < control.top - 2 || y >= control.bottom + 2 || x < control.left - 2) continue;
    ++changed;
    // Counts dots in the two-pixel margin and beyond the right edge, which the filter above leaves
    // open. The control's last column counts as outside too: for a box from 100 to 200, a dot at
    // 198 passes and one at 199 does not.
    if (x >= control.right - 1 || x < control.left || y < control.top || y >= control.bottom) ++outside;
    if (x > rightmost) rightmost = x;
  }
  // Keeps the test from passing when no rectangle was drawn at all, as outside would then be 0 as
  // well.
  EXPECT_GT(changed, 20) << "no focus rectangle";
  EXPECT_EQ(outside, 0) << "focus dots outside the check box (" << control.left << ".." << control.right
                        << "), the rightmost at " << rightmost << ", the dialog's client area ending at "
                        << origin.x + client.right;
}

}  // namespace
}  // namespace lum::test
