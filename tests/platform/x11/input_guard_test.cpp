// The saver's hold on an X display, against a second client of the same
// server: the grabs are the saver's and another client's are refused; a
// refused grab is tried again when due and taken once the other lets go;
// a window of the other's over the saver's is covered again, one beside
// it is left alone; the focus goes back to the saver while it holds the
// keys, and a focus lost while it does not is told once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/input_guard.h"
#include "x_test_server.h"

// Last: Xlib's macros collide with the platform's names.
#include <X11/Xlib.h>

namespace lum::test {
namespace {

using platform::x11::InputGuard;

// Names the grab's result so that a failed comparison prints a word, not a number. Results without
// a case of their own share the last text.
const char* answer(int grab) {
  switch (grab) {
    case GrabSuccess: return "GrabSuccess";
    case AlreadyGrabbed: return "AlreadyGrabbed";
    case GrabNotViewable: return "GrabNotViewable";
    case GrabFrozen: return "GrabFrozen";
  }
  return "another answer";
}

// Two connections are needed because the server keeps grabs per client: a second grab over the
// saver's own connection would not be refused.
class InputGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << "Xvfb cannot be started: " << server_.complaint();
    ASSERT_NE(saver_.display, nullptr);
    ASSERT_NE(other_.display, nullptr);
    // The window is made but not mapped, so each test chooses when it is shown; a grab on it
    // cannot succeed before that.
    window_ = make_window(saver_.display, 0, 0, 320, 240);
  }

  // A window of its own making, as the saver's are, not yet shown.
  static Window make_window(Display* d, int x, int y, unsigned width, unsigned height) {
    XSetWindowAttributes a{};
    // Override-redirect keeps a window manager from placing or restacking the window. The event
    // mask brings its mapping and focus changes to the connection that made it, where feed can
    // read them.
    a.override_redirect = True;
    a.event_mask = StructureNotifyMask | FocusChangeMask;
    return XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWEventMask, &a);
  }
  static void show(Display* d, Window w) {
    XMapRaised(d, w);
    // Waits until the server has done the mapping. Requests on two connections have no order
    // between them, so without this the other client could look too early.
    XSync(d, False);
  }

  // What the server has sent the saver's connection, as the backend would
  // hand it on.
  void feed(InputGuard& guard) {
    // The other client is synced first, so that the server has acted on its requests and sent the
    // resulting events before the saver's connection is synced and drained. False keeps the queued
    // events; True would throw them away.
    XSync(other_.display, False);
    XSync(saver_.display, False);
    while (XPending(saver_.display) > 0) {
      XEvent e;
      XNextEvent(saver_.display, &e);
      guard.look_at(e);
    }
  }

  int other_grabs_keyboard() {
    // The root window is always viewable, so a refusal here tells of another client's grab and not
    // of a hidden window.
    const int got = XGrabKeyboard(other_.display, DefaultRootWindow(other_.display), False, GrabModeAsync,
                                  GrabModeAsync, CurrentTime);
    XSync(other_.display, False);
    return got;
  }
  int other_grabs_pointer() {
    const int got = XGrabPointer(other_.display, DefaultRootWindow(other_.display), False, ButtonPressMask,
                                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XSync(other_.display, False);
    return got;
  }
  // Letting go of a grab that is not held does nothing, so this may be called whether or not the
  // other client got one. The ungrabs have no reply, hence the sync before the guard tries over
  // its own connection.
  void other_lets_go() {
    XUngrabKeyboard(other_.display, CurrentTime);
    XUngrabPointer(other_.display, CurrentTime);
    XSync(other_.display, False);
  }

  // The root's children, bottom first, once the server has done what the
  // saver's connection asked.
  std::vector<Window> stacking() {
    XSync(saver_.display, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(other_.display, DefaultRootWindow(other_.display), &root, &parent, &children, &count);
    std::vector<Window> order(children, children + count);
    if (children != nullptr) XFree(children);
    return order;
  }
  // Both windows must be children of the root: one that is not found gets the place past the top
  // and would count as above any that is.
  bool above(Window upper, Window lower) {
    const std::vector<Window> order = stacking();
    const auto at = [&](Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    return at(upper) > at(lower);
  }
  Window focus() {
    // Sends out any focus request still waiting in the saver's connection before the other
    // connection asks where the focus is.
    XSync(saver_.display, False);
    Window w = 0;
    int revert = 0;
    XGetInputFocus(other_.display, &w, &revert);
    return w;
  }

  // Declared before the connections, so that the server is started before they open and outlives
  // them at the end.
  XTestServer server_;
  Connection saver_{server_};
  Connection other_{server_};
  Window window_ = 0;
};

TEST_F(InputGuardTest, AnotherClientCannotTakeTheKeyboardOrThePointer) {
  show(saver_.display, window_);
  InputGuard guard(saver_.display, std::vector<unsigned long>{window_});
  feed(guard);
  // The guard has no clock of its own here: the test passes the time in milliseconds, which makes
  // every due time exact and needs no sleeping.
  guard.upkeep(1000);
  ASSERT_TRUE(guard.holds_input());
  EXPECT_EQ(guard.next_upkeep_ms(), std::nullopt) << "nothing is due by the clock while the grabs are held";
  EXPECT_STREQ(answer(other_grabs_keyboard()), "AlreadyGrabbed");
  EXPECT_STREQ(answer(other_grabs_pointer()), "AlreadyGrabbed");
  EXPECT_EQ(focus(), window_) << "the saver's window has the keyboard's focus";
}

TEST_F(InputGuardTest, ARefusedGrabIsTriedAgainWhenDueUntilGranted) {
  show(saver_.display, window_);
  // Only the keyboard is taken and the pointer stays free, so this also shows that holds_input
  // asks for more than the pointer's grab.
  ASSERT_STREQ(answer(other_grabs_keyboard()), "GrabSuccess");
  InputGuard guard(saver_.display, std::vector<unsigned long>{window_});
  feed(guard);
  guard.upkeep(1000);
  EXPECT_FALSE(guard.holds_input()) << "the other client holds the keyboard";
  EXPECT_EQ(guard.next_upkeep_ms(), std::optional<std::uint64_t>(1000 + InputGuard::kRetryMs));
  other_lets_go();
  // The keyboard is free by now, but the next try is due at 1000 + kRetryMs. The check relies on
  // kRetryMs being more than 50.
  guard.upkeep(1050);
  EXPECT_FALSE(guard.holds_input()) << "tried again before it was due";
  guard.upkeep(1000 + InputGuard::kRetryMs);
  EXPECT_TRUE(guard.holds_input()) << "not taken once the other let go";
  EXPECT_STREQ(answer(other_grabs_keyboard()), "AlreadyGrabbed");
}

TEST_F(InputGuardTest, AWindowNotYetShownIsGrabbedOnceItIs) {
  InputGuard guard(saver_.display, std::vector<unsigned long>{window_});
  guard.upkeep(1000);
  EXPECT_FALSE(guard.holds_input()) << "a window not shown cannot hold a grab";
  show(saver_.display, window_);
  feed(guard);
  EXPECT_EQ(guard.next_upkeep_ms(), std::optional<std::uint64_t>(0)) << "its mapping makes a try due at once";
  // Sooner than the retry after the failed try at 1000 would come, so the grab is taken because of
  // the mapping and not because the wait ran out.
  guard.upkeep(1010);
  EXPECT_TRUE(guard.holds_input());
}

TEST_F(InputGuardTest, GrabsTheProgramLetGoOfAreTakenAgain) {
  show(saver_.display, window_);
  InputGuard guard(saver_.display, std::vector<unsigned long>{window_});
  feed(guard);
  guard.upkeep(1000);
  ASSERT_TRUE(guard.holds_input());
  // As SDL does when its window's focus changes.
  XUngrabKeyboard(saver_.display, CurrentTime);
  // Both ungrabs go straight to the server over the saver's own connection, past the guard, which
  // is why it has to be told in the next line. The upkeep one millisecond later then takes them
  // again without a retry's wait.
  XUngrabPointer(saver_.display, CurrentTime);
  guard.grabs_may_have_ended();
  guard.upkeep(1001);
  EXPECT_TRUE(guard.holds_input());
  EXPECT_STREQ(answer(other_grabs_keyboard()), "AlreadyGrabbed");
  EXPECT_STREQ(answer(other_grabs_pointer()), "AlreadyGrabbed");
}

// Each case makes a saver's window and a guard of its own; window_ stays unmapped, so it cannot
// get in the way.
TEST_F(InputGuardTest, AWindowOverTheSaversIsCoveredAgainAndOneBesideItIsNot) {
  const struct {
    const char* name;
    int x, y;
    unsigned width, height;
    bool covers;
  } cases[] = {
      {"the whole screen", 0, 0, 320, 240, true},
      {"a corner", 300, 220, 100, 100, true},
      {"beside the saver's", 0, 0, 320, 240, false},  // the saver's window moved out of its way below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the case beside, the saver's window is 50 by 30 at 200,200 and the other's 150 by 150 at
    // 0,0, so they do not meet, and the row's own size is not used. In the corner case the other's
    // window starts at 300,220 and overlaps the last 20 by 20 pixels of the saver's.
    const Window saver = make_window(saver_.display, c.covers ? 0 : 200, c.covers ? 0 : 200, c.covers ? 320 : 50,
                                     c.covers ? 240 : 30);
    show(saver_.display, saver);
    InputGuard guard(saver_.display, std::vector<unsigned long>{saver});
    feed(guard);
    guard.upkeep(1000);
    const Window other = make_window(other_.display, c.x, c.y, c.covers ? c.width : 150, c.covers ? c.height : 150);
    show(other_.display, other);
    // The other's window must really be on top first; otherwise the final check could pass without
    // the guard having raised anything.
    ASSERT_TRUE(above(other, saver)) << "the other's window was not shown over the saver's";
    feed(guard);
    guard.upkeep(1500);
    EXPECT_EQ(above(saver, other), c.covers) << "whether the saver's window stands above the other's";
    XDestroyWindow(other_.display, other);
    XDestroyWindow(saver_.display, saver);
    XSync(other_.display, False);
    XSync(saver_.display, False);
  }
}

TEST_F(InputGuardTest, TwoThatKeepThemselvesOnTopTradePlacesAtMostSoOften) {
  show(saver_.display, window_);
  InputGuard guard(saver_.display, std::vector<unsigned long>{window_});
  feed(guard);
  guard.upkeep(1000);
  const Window other = make_window(other_.display, 0, 0, 320, 240);
  show(other_.display, other);
  feed(guard);
  // This raise is the first, and the spacing is counted from it: the next is allowed at 1100 +
  // kRaiseSpacingMs.
  guard.upkeep(1100);
  ASSERT_TRUE(above(window_, other));
  XRaiseWindow(other_.display, other);
  feed(guard);
  // The other's window covers the saver's again, but only 100 ms have passed. The raise is put
  // off, not dropped: the due time below still stands for it.
  guard.upkeep(1200);
  EXPECT_TRUE(above(other, window_)) << "raised again sooner than the spacing allows";
  EXPECT_EQ(guard.next_upkeep_ms(), std::optional<std::uint64_t>(1100 + InputGuard::kRaiseSpacingMs));
  guard.upkeep(1100 + InputGuard::kRaiseSpacingMs);
  EXPECT_TRUE(above(window_, other));
}

TEST_F(InputGuardTest, TheFocusGoesBackWhileTheKeysAreHeldAndItsLossIsToldWhileNot) {
  const struct {
    const char* name;
    bool other_holds_keyboard;
  } cases[] = {{"held", false}, {"refused", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Window saver = make_window(saver_.display, 0, 0, 320, 240);
    show(saver_.display, saver);
    if (c.other_holds_keyboard) {
      // Taken before the guard's first upkeep, so that its keyboard grab is refused from the
      // start.
      ASSERT_STREQ(answer(other_grabs_keyboard()), "GrabSuccess");
    }
    InputGuard guard(saver_.display, std::vector<unsigned long>{saver});
    feed(guard);
    guard.upkeep(1000);
    ASSERT_EQ(guard.holds_input(), !c.other_holds_keyboard);
    // Takes in the events that the guard's own grabs and focus change caused, so that they are not
    // mixed up with the loss brought about below.
    feed(guard);
    // Expected in both cases: the saver's window gets the focus at first even when the keyboard's
    // grab is refused.
    ASSERT_EQ(focus(), saver) << "the saver's window did not take the focus";
    const Window other = make_window(other_.display, 10, 10, 50, 50);
    show(other_.display, other);
    // The window has to be shown before this, since X refuses the focus to a window that is not
    // viewable.
    XSetInputFocus(other_.display, other, RevertToParent, CurrentTime);
    feed(guard);
    // A loss is reported only in the refused case. Asking also clears the report, so the second
    // call finds nothing.
    EXPECT_EQ(guard.take_focus_loss(), c.other_holds_keyboard);
    EXPECT_FALSE(guard.take_focus_loss()) << "told twice";
    guard.upkeep(1050);
    EXPECT_EQ(focus() == saver, !c.other_holds_keyboard) << "the focus is at " << focus();
    // Frees the keyboard after the refused case; in the held case there is nothing to let go of.
    other_lets_go();
    XDestroyWindow(other_.display, other);
    XDestroyWindow(saver_.display, saver);
    XSync(other_.display, False);
    XSync(saver_.display, False);
  }
}

}  // namespace
}  // namespace lum::test
