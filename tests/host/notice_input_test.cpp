// Input over the time-zone notice is input to the saver, judged by the same
// rules as input over the saver's own window: the first movement records,
// three pixels do not end it, four do, any button does, and with protection
// the password is asked. The notice is raised here as the saver raises it,
// whatever the time zone, so that the input path is tested on its own.
#include <string>

#include "display/saver_window.h"
#include "host/def_saver_proc.h"
#include "render/saver_globals.h"
#include "resources/resource.h"
#include "tests/support/case_name.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

using platform::InputEvent;

// Where on the notice the input goes.
enum class Spot { Text, Background, Frame };

struct NoticeCase {
  const char* name;
  Spot spot;
  int dx, dy;        // the movement after the first one (0, 0: none)
  bool click;        // a left button press after the movements
  bool protect;      // password protection on
  bool ends;         // the saver ends by itself
  bool asks;         // the password prompt comes up
};

class NoticeInput : public HostTest, public ::testing::WithParamInterface<NoticeCase> {
 protected:
  static bool saver_runs() { return SaverWindow != nullptr && IsWindow(SaverWindow); }

  // The notice as the saver's tick raises it: owned by the saver, holding
  // the countdown back while it is up.
  static void raise_notice() {
    FrameCountdown = 45;
    TimeZoneNotice = CreateDialog(SaverInstance, MAKEINTRESOURCE(DLG_NOTZ), SaverWindow, NOTZDLG);
  }

  // A point of the notice's client area given in dialog units, on the screen.
  static POINT on_notice_at(int x, int y) {
    RECT r{x, y, x, y};
    MapDialogRect(TimeZoneNotice, &r);
    POINT p{r.left, r.top};
    ClientToScreen(TimeZoneNotice, &p);
    return p;
  }

  static POINT spot_on_notice(Spot spot) {
    RECT frame{};
    GetWindowRect(TimeZoneNotice, &frame);
    switch (spot) {
      case Spot::Text:  // inside its first text
        return on_notice_at(60, 12);
      case Spot::Background:  // right of "where:"
        return on_notice_at(200, 62);
      case Spot::Frame:
      default:
        return POINT{frame.left + 1, (frame.top + frame.bottom) / 2};
    }
  }
};

TEST_P(NoticeInput, CountsAsInputToTheSaver) {
  const NoticeCase& c = GetParam();
  write_control_ini(std::string("[Screen Saver.Lumaterra]\nStartupScreen=0\nPWProtected=") + (c.protect ? "1" : "0") +
                    "\n");
  if (c.protect) store_password("secret");
  POINT at{};
  bool notice_up = false, hit_notice = false, prompt_seen = false, closed_by_test = false;
  step([&] { raise_notice(); });
  step([&] {
    notice_up = TimeZoneNotice != nullptr && IsWindowVisible(TimeZoneNotice);
    at = spot_on_notice(c.spot);
    RECT frame{};
    GetWindowRect(TimeZoneNotice, &frame);
    hit_notice = at.x >= frame.left && at.x < frame.right && at.y >= frame.top && at.y < frame.bottom;
    screen().move_mouse(at.x, at.y, 10);  // the first movement only records
  });
  step([&] {
    EXPECT_TRUE(saver_runs()) << c.name << ": the first movement over the notice ended the saver";
    if (c.dx != 0 || c.dy != 0) screen().move_mouse(at.x + c.dx, at.y + c.dy, 10);
  });
  step([&] {
    if (c.click) screen().click(InputEvent::Button::Left, at.x + c.dx, at.y + c.dy, 10);
  });
  step([&] {
    prompt_seen = saver_runs() && GetActiveWindow() != SaverWindow && PromptActive != 0;
    if (prompt_seen) press(VK_ESCAPE);  // refused: the saver goes on
  });
  step([&] {
    closed_by_test = saver_runs();
    if (saver_runs()) PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(run_program("/s"), 0);
  ASSERT_TRUE(notice_up) << c.name << ": the notice was not raised";
  ASSERT_TRUE(hit_notice) << c.name << ": the input does not go over the notice at " << at.x << ", " << at.y;
  EXPECT_EQ(!closed_by_test, c.ends) << c.name << ": moved " << c.dx << ", " << c.dy << (c.click ? ", clicked" : "");
  EXPECT_EQ(prompt_seen, c.asks) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoticeInput,
    ::testing::Values(NoticeCase{"first movement over a text only records", Spot::Text, 0, 0, false, false, false, false},
                      NoticeCase{"three pixels over a text", Spot::Text, 2, 1, false, false, false, false},
                      NoticeCase{"four pixels over a text", Spot::Text, 3, 1, false, false, true, false},
                      NoticeCase{"four pixels over the background", Spot::Background, -4, 0, false, false, true, false},
                      NoticeCase{"movement over the frame", Spot::Frame, 0, 4, false, false, true, false},
                      NoticeCase{"click on a text", Spot::Text, 0, 0, true, false, true, false},
                      NoticeCase{"click on the frame", Spot::Frame, 0, 0, true, false, true, false},
                      NoticeCase{"click on a text, protected", Spot::Text, 0, 0, true, true, false, true},
                      NoticeCase{"four pixels over a text, protected", Spot::Text, 3, 1, false, true, false, true}),
    ByCaseName{});

}  // namespace
}  // namespace lum::test
