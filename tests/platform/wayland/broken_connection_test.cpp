// The compositor's connection counts as broken once the client library met
// its end, and not before: a compositor of the test's own, the other end
// of a socket pair, that answers nothing and then closes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/wayland/broken_connection.h"

namespace lum::test {
namespace {

using platform::wayland::connection_broken;

TEST(WaylandConnection, BrokenOnceTheCompositorClosedItsEnd) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  wl_display* display = wl_display_connect_to_fd(ends[0]);
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(connection_broken(display)) << "a connection that has met nothing yet";
  // A request sent, and the compositor gone before it answers.
  wl_callback* sync = wl_display_sync(display);
  EXPECT_GE(wl_display_flush(display), 0);
  EXPECT_FALSE(connection_broken(display)) << "a request sent, no answer yet";
  close(ends[1]);
  EXPECT_EQ(wl_display_roundtrip(display), -1) << "the closed end answers nothing";
  EXPECT_TRUE(connection_broken(display)) << "the compositor closed its end";
  wl_callback_destroy(sync);
  wl_display_disconnect(display);  // closes ends[0]
}

TEST(WaylandConnection, NoConnectionIsNoBrokenOne) { EXPECT_FALSE(connection_broken(nullptr)); }

}  // namespace
}  // namespace lum::test
