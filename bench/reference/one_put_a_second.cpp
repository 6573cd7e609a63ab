// The least an X client can do that shows a clock with seconds: a black
// full-screen window that wakes at each whole second, puts a small image
// (two digits' worth) and flushes, and otherwise sleeps on its connection.
// desktop_cost.sh measures it beside the saver, over the same span on the
// same machine, as the floor under the saver's own figure: what waking once
// a second and handing the server one request costs here, before any
// drawing.
#include <poll.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 12;

int ms_to_next_second() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int(1000 - now.tv_nsec / 1000000);
}

Window make_window(Display* d) {
  const int screen = DefaultScreen(d);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = BlackPixel(d, screen);
  a.event_mask = KeyPressMask | ButtonPressMask | PointerMotionMask | ExposureMask;
  const Window w = XCreateWindow(d, RootWindow(d, screen), 0, 0, unsigned(DisplayWidth(d, screen)),
                                 unsigned(DisplayHeight(d, screen)), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
  XMapWindow(d, w);
  return w;
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "one_put_a_second: cannot open the display\n");
    return 1;
  }
  const int screen = DefaultScreen(d);
  const Window w = make_window(d);
  const GC gc = XCreateGC(d, w, 0, nullptr);
  std::array<std::uint32_t, kWidth * kHeight> pixels{};
  XImage image{};
  image.width = kWidth;
  image.height = kHeight;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(pixels.data());
  image.byte_order = LSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = LSBFirst;
  image.bitmap_pad = 32;
  image.depth = DefaultDepth(d, screen);
  image.bytes_per_line = kWidth * 4;
  image.bits_per_pixel = 32;
  if (XInitImage(&image) == 0) {
    std::fprintf(stderr, "one_put_a_second: the screen takes no 32-bit image\n");
    return 1;
  }
  XFlush(d);
  pollfd connection{ConnectionNumber(d), POLLIN, 0};
  for (std::uint32_t second = 0;; ++second) {
    while (poll(&connection, 1, ms_to_next_second()) > 0) {
      while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
      }
    }
    pixels.fill(second & 1 ? 0xffffffu : 0u);
    XPutImage(d, w, gc, &image, 0, 0, 100, 100, kWidth, kHeight);
    XFlush(d);
  }
}
