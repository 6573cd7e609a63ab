#include "platform/x11/x11_presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>


namespace lum::platform::x11 {

namespace {

// Up to this many pixels (the second's line of text is some 5,000) go in
// the request itself even when the band is shared: copying 64 KB into the
// connection costs less than the round trip that would tell when the
// server has read the band.
constexpr std::size_t kPlainPutPixels = 16 * 1024;

// Set by the error handler while the server is asked to attach the band.
bool attach_refused = false;

extern "C" int on_attach_error(Display*, XErrorEvent*) {
  attach_refused = true;
  return 0;
}

// An 8-bit channel brought to its place under `mask`.
unsigned long place(unsigned long value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long kept = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
  return (kept << shift) & mask;
}

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

bool is_writable(const XImage* image) {
  return image->bits_per_pixel == 32 && image->byte_order == kNativeByteOrder;
}

}  // namespace

std::uint32_t PixelLayout::pixel_of(std::uint32_t colour) const {
  return std::uint32_t(place((colour >> 16) & 0xFF, red_mask) | place((colour >> 8) & 0xFF, green_mask) |
                       place(colour & 0xFF, blue_mask));
}

// The band and what it is shown with.
struct X11Presenter::Band {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  int width = 1;  // physical pixels across
  int scale = 1;
  int rows = 1;   // physical rows
  PixelLayout layout;
  GC gc = nullptr;
  XImage* image = nullptr;
  bool shared = false;
  bool in_flight = false;  // the server may still be reading the shared band
  unsigned long put_request = 0;  // the sequence number of the last shared put
  XShmSegmentInfo segment{};
  std::vector<std::uint32_t> plain_pixels;  // the band when there is no shared memory

  ~Band();
  bool attach_shared_memory();
  bool make_plain_image();
  void drop_image();
  std::uint32_t* pixels() const { return reinterpret_cast<std::uint32_t*>(image->data); }
  std::size_t capacity() const { return std::size_t(width) * std::size_t(rows); }
  // Lays the band out as rows of `across` pixels, `down` of them.
  void shape(int across, int down);
  void put(int x, int y, int across, int down);
  void wait_until_read();
};

namespace {

// Reads the window's attributes into `a` and tells whether its pixels are
// of the one kind written.
bool writable_window(Display* display, Window window, XWindowAttributes& a) {
  if (display == nullptr || XGetWindowAttributes(display, window, &a) == 0) return false;
  // A direct-colour window (SDL asks for one where the server has it)
  // shows channel values through ramps its owner keeps straight.
  const bool channels = a.visual != nullptr && (a.visual->c_class == TrueColor || a.visual->c_class == DirectColor);
  if (!channels || ImageByteOrder(display) != kNativeByteOrder) return false;
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool found = false;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == a.depth) found = formats[i].bits_per_pixel == 32;
  if (formats != nullptr) XFree(formats);
  return found;
}

}  // namespace

bool X11Presenter::can_show(Display* display, unsigned long window) {
  XWindowAttributes a{};
  return writable_window(display, window, a);
}

std::unique_ptr<X11Presenter> X11Presenter::open(Display* display, unsigned long window, int width, int scale,
                                                 std::string& error, BandOptions options) {
  XWindowAttributes a{};
  if (!writable_window(display, window, a)) {
    error = "the window's pixels are not 32-bit true colour";
    return nullptr;
  }
  auto band = std::make_unique<Band>();
  band->display = display;
  band->window = window;
  band->visual = a.visual;
  band->depth = a.depth;
  band->width = std::max(width, 1);
  band->scale = std::max(scale, 1);
  band->rows = std::max(options.pixels / band->width / band->scale, 1) * band->scale;
  band->layout = PixelLayout{a.visual->red_mask, a.visual->green_mask, a.visual->blue_mask};
  if (!(options.shared_memory && band->attach_shared_memory()) && !band->make_plain_image()) {
    error = "cannot make an image for the window";
    return nullptr;
  }
  band->gc = XCreateGC(display, window, 0, nullptr);
  return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(band)));
}

X11Presenter::X11Presenter(std::unique_ptr<Band> band) : band_(std::move(band)) {}
X11Presenter::~X11Presenter() = default;

bool X11Presenter::uses_shared_memory() const { return band_->shared; }
int X11Presenter::band_rows() const { return band_->rows; }

void X11Presenter::Band::drop_image() {
  image->data = nullptr;  // the pixels are never Xlib's to free
  XDestroyImage(image);
  image = nullptr;
}

bool X11Presenter::Band::attach_shared_memory() {
  if (XShmQueryExtension(display) == False) return false;
  image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &segment, unsigned(width),
                          unsigned(rows));
  if (image == nullptr) return false;
  if (!is_writable(image)) {
    drop_image();
    return false;
  }
  segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(rows), IPC_CREAT | 0600);
  if (segment.shmid < 0) {
    drop_image();
    return false;
  }
  segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(segment.shmid, IPC_RMID, nullptr);
    drop_image();
    return false;
  }
  image->data = segment.shmaddr;
  segment.readOnly = False;
  // A server on another machine cannot reach our memory and refuses; that
  // refusal must not reach the program's own error handler.
  XSync(display, False);
  attach_refused = false;
  XErrorHandler previous = XSetErrorHandler(on_attach_error);
  const Status sent = XShmAttach(display, &segment);
  XSync(display, False);
  XSetErrorHandler(previous);
  // Marked for removal once both sides hold it: the segment goes with the
  // last detach, even when the process is killed.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (sent == False || attach_refused) {
    shmdt(segment.shmaddr);
    drop_image();
    return false;
  }
  shared = true;
  return true;
}

bool X11Presenter::Band::make_plain_image() {
  plain_pixels.assign(std::size_t(width) * std::size_t(rows), 0);
  image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, reinterpret_cast<char*>(plain_pixels.data()),
                       unsigned(width), unsigned(rows), 32, width * 4);
  if (image == nullptr) return false;
  if (!is_writable(image)) {
    drop_image();
    return false;
  }
  return true;
}

X11Presenter::Band::~Band() {
  if (image != nullptr) {
    if (shared) {
      XShmDetach(display, &segment);
      XSync(display, False);
      shmdt(segment.shmaddr);
    }
    drop_image();
  }
  if (gc != nullptr) XFreeGC(display, gc);
}

void X11Presenter::Band::shape(int across, int down) {
  image->width = across;
  image->height = down;
  image->bytes_per_line = across * 4;
}

void X11Presenter::Band::put(int x, int y, int across, int down) {
  if (shared && std::size_t(across) * std::size_t(down) > kPlainPutPixels) {
    // No completion event: it would wake the saver a second time for each
    // put. Whether the server has read the band is learnt from the next
    // reply instead (wait_until_read).
    put_request = NextRequest(display);
    XShmPutImage(display, window, gc, image, 0, 0, x, y, unsigned(across), unsigned(down), False);
    in_flight = true;
  } else {
    // Xlib copies the pixels into its request at once: the band is free
    // again on return.
    XPutImage(display, window, gc, image, 0, 0, x, y, unsigned(across), unsigned(down));
  }
}

void X11Presenter::Band::wait_until_read() {
  if (!in_flight) return;
  in_flight = false;
  if (long(LastKnownRequestProcessed(display) - put_request) >= 0) return;
  XSync(display, False);
}

void X11Presenter::show(const ScreenImage& screen, std::span<const RECT> areas) {
  if (band_->layout.is_plain() || screen.colours.empty()) {
    for (const RECT& area : areas) show_area(screen, area);
  } else {
    // The same screen with its colours as the visual lays them out.
    std::vector<std::uint32_t> pixels(screen.colours.begin(), screen.colours.end());
    for (std::uint32_t& p : pixels) p = band_->layout.pixel_of(p);
    ScreenImage laid_out = screen;
    laid_out.colours = pixels;
    for (const RECT& area : areas) show_area(laid_out, area);
  }
  XFlush(band_->display);
}

void X11Presenter::show_area(const ScreenImage& screen, RECT area) {
  Band& b = *band_;
  RECT r = clip_to_screen(screen, area);
  r.right = std::min<LONG>(r.right, b.width / b.scale);
  if (r.left >= r.right || r.top >= r.bottom) return;
  const int across = int(r.right - r.left) * b.scale;
  // The band takes the area's width, so that a map half the screen wide
  // goes in half as many puts (each a round trip at the minute).
  const int logical_rows = std::max(int(b.capacity() / std::size_t(across)) / b.scale, 1);
  // A 32-bit screen's colours go to a visual of another layout one by one.
  const bool convert = screen.is_wide() && !b.layout.is_plain();
  for (LONG top = r.top; top < r.bottom; top += logical_rows) {
    const RECT part{r.left, top, r.right, std::min<LONG>(r.bottom, top + logical_rows)};
    const int down = int(part.bottom - part.top) * b.scale;
    b.wait_until_read();
    b.shape(across, down);
    std::uint32_t* first = b.pixels();
    copy_scaled(screen, part, b.scale, first, across);
    if (convert)
      for (int y = 0; y < down; ++y) {
        std::uint32_t* row = first + std::size_t(y) * std::size_t(across);
        std::transform(row, row + across, row, [&](std::uint32_t c) { return b.layout.pixel_of(c); });
      }
    b.put(int(part.left) * b.scale, int(part.top) * b.scale, across, down);
  }
}

}  // namespace lum::platform::x11
