/*
 * Puts one full-screen surface on a compositor output and writes that output's part of the screen
 * into it. Events are staged in the object and take effect at the closing event of their batch:
 * done for the output's place, the xdg_surface configure for the surface's size. That configure
 * makes the shared-memory buffer, so showing does nothing until it has come and the output is
 * placed. Areas are then cut to the output, scaled band by band into the buffer's file, marked as
 * damaged and committed together.
 */
#include "platform/wayland/output.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <utility>

#include "platform/wayland/globals.h"
#include <xdg-output-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace lum::platform::wayland {

// The compositor's events, each handed to the output it is for.
struct OutputEvents {
  // The data pointer is the Output that registered the listener, so the object must stay at one
  // address for as long as its proxies live.
  static Output& of(void* data) { return *static_cast<Output*>(data); }

  // Staged in told_ and put to use by apply_place once the compositor ends its batch, so that a
  // half-told change is not acted on.
  static void geometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {
    of(data).told_.x = x;
    of(data).told_.y = y;
  }
  static void mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    of(data).mode_width_ = width;
    of(data).mode_height_ = height;
  }
  static void done(void* data, wl_output*) { of(data).apply_place(); }
  // At least 1, since apply_place divides by it.
  static void scale(void* data, wl_output*, int32_t factor) { of(data).output_scale_ = std::max(factor, 1); }
  // Empty handlers still have to be there: libwayland aborts on an event whose listener entry is
  // null.
  static void name(void*, wl_output*, const char*) {}
  static void description(void*, wl_output*, const char*) {}

  static void logical_position(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
    of(data).told_.x = x;
    of(data).told_.y = y;
    of(data).logical_told_ = true;
  }
  static void logical_size(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
    of(data).told_.width = width;
    of(data).told_.height = height;
    of(data).logical_told_ = true;
  }
  // Sent before version 3 of xdg-output; from it on, wl_output's done ends the news.
  static void xdg_done(void* data, zxdg_output_v1*) { of(data).apply_place(); }
  static void xdg_name(void*, zxdg_output_v1*, const char*) {}
  static void xdg_description(void*, zxdg_output_v1*, const char*) {}

  static void surface_configure(void* data, xdg_surface*, uint32_t serial) { of(data).on_surface_configure(serial); }
  static void toplevel_configure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    of(data).on_configure(width, height);
  }
  // Over the saver only the program decides when to end.
  static void toplevel_close(void*, xdg_toplevel*) {}
  static void toplevel_bounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void toplevel_capabilities(void*, xdg_toplevel*, wl_array*) {}

  // Kept for compositors that release a buffer they have copied: it is
  // attached again at the next change all the same.
  static void buffer_release(void*, wl_buffer*) {}
};

namespace {

const wl_output_listener kOutputListener = {OutputEvents::geometry, OutputEvents::mode, OutputEvents::done,
                                            OutputEvents::scale, OutputEvents::name, OutputEvents::description};
const zxdg_output_v1_listener kXdgOutputListener = {OutputEvents::logical_position, OutputEvents::logical_size,
                                                    OutputEvents::xdg_done, OutputEvents::xdg_name,
                                                    OutputEvents::xdg_description};
const xdg_surface_listener kSurfaceListener = {OutputEvents::surface_configure};
const xdg_toplevel_listener kToplevelListener = {OutputEvents::toplevel_configure, OutputEvents::toplevel_close,
                                                 OutputEvents::toplevel_bounds, OutputEvents::toplevel_capabilities};
const wl_buffer_listener kBufferListener = {OutputEvents::buffer_release};

}  // namespace

Output::Output(Globals& globals, std::uint32_t name, wl_output* output)
    : globals_(globals), name_(name), output_(output) {
  wl_output_add_listener(output_, &kOutputListener, this);
  // The manager has to be bound before the output is made, or the place comes from the core
  // protocol for this object's whole life.
  if (globals_.output_manager != nullptr) {
    xdg_output_ = zxdg_output_manager_v1_get_xdg_output(globals_.output_manager, output_);
    zxdg_output_v1_add_listener(xdg_output_, &kXdgOutputListener, this);
  }
}

Output::~Output() {
  drop_buffer();
  // The protocol wants the role objects gone before the surface they are built on: toplevel,
  // xdg_surface, then wl_surface.
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_ != nullptr) xdg_surface_destroy(xdg_surface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (xdg_output_ != nullptr) zxdg_output_v1_destroy(xdg_output_);
  if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output_);
  else
    wl_output_destroy(output_);
}

void Output::apply_place() {
  OutputPlace now = told_;
  // Without xdg-output, the mode's pixels over the output's scale.
  if (!logical_told_) {
    // A mode of 3840x2160 at scale 2 stands as 1920x1080.
    now.width = mode_width_ / output_scale_;
    now.height = mode_height_ / output_scale_;
  }
  // Until a size is known the former place stands, and an output without one stays unplaced.
  if (now.width <= 0 || now.height <= 0) return;
  moved_ = placed_ && (now.x != place_.x || now.y != place_.y || now.width != place_.width ||
                       now.height != place_.height);
  place_ = now;
  placed_ = true;
}

bool Output::take_moved() { return std::exchange(moved_, false); }
bool Output::take_blank() { return std::exchange(blank_, false); }

void Output::open_surface(const std::string& title) {
  surface_ = wl_compositor_create_surface(globals_.compositor);
  xdg_surface_ = xdg_wm_base_get_xdg_surface(globals_.wm_base, surface_);
  xdg_surface_add_listener(xdg_surface_, &kSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, title.c_str());
  xdg_toplevel_set_app_id(toplevel_, "lumaterra");
  xdg_toplevel_set_fullscreen(toplevel_, output_);
  // The first commit, without a buffer, asks the compositor for the size.
  wl_surface_commit(surface_);
}

// Kept until the xdg_surface configure that closes the sequence, where the size is acted on.
void Output::on_configure(int width, int height) {
  asked_width_ = width;
  asked_height_ = height;
}

void Output::on_surface_configure(std::uint32_t serial) {
  // Acknowledged ahead of the commits below, as a commit is what ties the new state to this
  // serial.
  xdg_surface_ack_configure(xdg_surface_, serial);
  // No size: the client chooses, and the output's is what full screen means.
  const int width = asked_width_ > 0 ? asked_width_ : place_.width;
  const int height = asked_height_ > 0 ? asked_height_ : place_.height;
  if (width <= 0 || height <= 0) return;
  // An unchanged size keeps the buffer and its picture; making it anew would turn the output black
  // and call for a full repaint.
  if (buffer_ != nullptr && width == width_ && height == height_) {
    wl_surface_commit(surface_);  // the acknowledgement takes effect with a commit
    return;
  }
  // On failure no buffer is left, so ready() is false and show() does nothing until a later
  // configure succeeds.
  if (!make_buffer(width, height)) return;
  // Opaque all over: the compositor has nothing under the surface to draw.
  wl_region* opaque = wl_compositor_create_region(globals_.compositor);
  wl_region_add(opaque, 0, 0, width, height);
  wl_surface_set_opaque_region(surface_, opaque);
  wl_region_destroy(opaque);
  wl_surface_attach(surface_, buffer_, 0, 0);
  wl_surface_damage(surface_, 0, 0, width, height);
  wl_surface_commit(surface_);
  blank_ = true;
}

bool Output::make_buffer(int width, int height) {
  drop_buffer();
  // Four bytes a pixel: 1920x1080 takes 7680 * 1080 = 8,294,400 bytes.
  const int stride = width * 4;
  const std::size_t bytes = std::size_t(stride) * std::size_t(height);
  file_ = memfd_create("lumaterra-screen", MFD_CLOEXEC);
  if (file_ < 0) return false;
  // Pages never written read as zero: black.
  if (ftruncate(file_, off_t(bytes)) != 0) {
    drop_buffer();
    return false;
  }
  // The file has its full length by now; reading a mapped pool beyond the file's end would fault.
  wl_shm_pool* pool = wl_shm_create_pool(globals_.shm, file_, int(bytes));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  wl_buffer_add_listener(buffer_, &kBufferListener, this);
  width_ = width;
  height_ = height;
  return true;
}

void Output::drop_buffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (file_ >= 0) close(file_);
  // Reset so that a second call does nothing; -1, because 0 is a valid descriptor.
  buffer_ = nullptr;
  file_ = -1;
}

// Expects r already cut to the buffer and not empty, as show leaves it: an empty one would divide
// by zero below, and one past the right edge would spill into the next row. Working in bands keeps
// the scaled copy small however large the area is.
void Output::write(const ScreenImage& screen, RECT r, int scale, int x, int y) {
  // Bands of about 64 kB: one output's row at 1920 pixels is 7.5 kB.
  const int row_pixels = int(r.right - r.left) * scale;
  // Counted in screen rows. An area 960 screen pixels wide at scale 2 has rows of 1920 buffer
  // pixels, so 16384 / 3840 = 4 screen rows, which are 8 buffer rows of 7680 bytes: 61,440 bytes a
  // band.
  const int band_rows = std::max(1, 16384 / (row_pixels * scale));
  band_.resize(std::size_t(row_pixels) * std::size_t(band_rows * scale));
  const bool whole_rows = x == 0 && row_pixels == width_;
  for (LONG top = r.top; top < r.bottom; top += band_rows) {
    const RECT band{r.left, top, r.right, std::min<LONG>(top + band_rows, r.bottom)};
    copy_scaled(screen, band, scale, band_.data(), row_pixels);
    const int rows = int(band.bottom - band.top) * scale;
    const int first = y + int(top - r.top) * scale;
    const std::size_t row_bytes = std::size_t(row_pixels) * 4;
    // Rows that span the buffer lie one after another in it: one write.
    const int writes = whole_rows ? 1 : rows;
    const std::size_t bytes = whole_rows ? row_bytes * std::size_t(rows) : row_bytes;
    for (int k = 0; k < writes; ++k) {
      // For x = 100 on row 10 of a buffer 1920 wide: (10 * 1920 + 100) * 4 = 77,200.
      const off_t at = (off_t(first + k) * width_ + x) * 4;
      if (pwrite(file_, band_.data() + std::size_t(k) * std::size_t(row_pixels), bytes, at) < 0) return;
    }
  }
}

void Output::show(const ScreenImage& screen, std::span<const RECT> areas, const ScreenLayout& layout, int scale) {
  if (buffer_ == nullptr || !placed_) return;
  const RECT part = screen_part_of(place_, layout, scale);
  const POINT offset = surface_offset_of(place_, layout);
  // The screen pixels whose squares lie whole on the buffer.
  const auto floor_div = [](LONG a, LONG b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  // Solves column * scale + offset for the buffer's edges, since the compositor may have given the
  // surface a size other than the output's. With offset -1920, scale 2 and a width of 1920, the
  // left limit is -floor(-1920 / 2) = 960 and the right one floor(3840 / 2) = 1920.
  const RECT fits{std::max(part.left, -floor_div(offset.x, scale)), std::max(part.top, -floor_div(offset.y, scale)),
                  std::min<LONG>(part.right, floor_div(width_ - offset.x, scale)),
                  std::min<LONG>(part.bottom, floor_div(height_ - offset.y, scale))};
  bool damaged = false;
  for (const RECT& area : areas) {
    RECT r = clip_to_screen(screen, area);
    r = RECT{std::max(r.left, fits.left), std::max(r.top, fits.top), std::min(r.right, fits.right),
             std::min(r.bottom, fits.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) continue;
    const int x = int(r.left) * scale + int(offset.x);
    const int y = int(r.top) * scale + int(offset.y);
    write(screen, r, scale, x, y);
    const int w = int(r.right - r.left) * scale;
    const int h = int(r.bottom - r.top) * scale;
    if (globals_.compositor_version >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
      wl_surface_damage_buffer(surface_, x, y, w, h);
    else
      wl_surface_damage(surface_, x, y, w, h);  // the buffer's scale is 1: the same pixels
    damaged = true;
  }
  // No commit without a change, so an update elsewhere on the screen does not disturb this output.
  if (!damaged) return;
  wl_surface_attach(surface_, buffer_, 0, 0);
  // One commit for all the areas: damage gathers as pending state and takes effect together here.
  wl_surface_commit(surface_);
}

}  // namespace lum::platform::wayland
