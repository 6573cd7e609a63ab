// One output of the compositor and the saver's full-screen surface on it:
// where the output stands (xdg-output's logical place where the compositor
// offers it, the core protocol's place and mode otherwise), and a surface
// that shows the output's part of the platform's screen.
//
// The surface has one buffer of shared memory (wl_shm), made when the
// compositor first tells the surface's size and again only when that
// changes. Each change of the screen is written into it and committed
// with only its rectangles damaged (wl_surface.damage_buffer), and no
// frame callback is asked for: the screen changes once a second at most,
// and every event the compositor sends back would wake the saver once
// more. The same buffer is attached again at each commit, so a compositor
// that keeps it (weston reads it at each repaint) has nothing to release
// and sends nothing back; one that copies it (GNOME's, KDE's) releases it
// at once. Only what changed is written while the compositor may still
// read it, in the instant before the commit that damages it: a repaint of
// just that instant could show a rectangle half old, half new, for one
// frame. A second buffer would avoid that at the cost of a release to
// wait for after every commit, twice the saver's wakeups.
//
// The buffer is the compositor's picture of the surface, as the window's
// pixels are the X server's on X: the saver writes into it through its
// file (pwrite), a band of rows at a time, and never maps it, so that the
// picture's memory is the compositor's to hold, not twice the saver's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/screen_image.h"
#include "platform/wayland/output_layout.h"
#include "win16.h"

struct wl_buffer;
struct wl_output;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_output_v1;

namespace lum::platform::wayland {

struct Globals;

class Output {
 public:
  // The output of the registry's global `name`, bound as `output`.
  Output(Globals& globals, std::uint32_t name, wl_output* output);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::uint32_t name() const { return name_; }
  // Whether the compositor has told where the output stands.
  bool placed() const { return placed_; }
  OutputPlace place() const { return place_; }
  // True once after the compositor moved the output or changed its size.
  bool take_moved();

  // The saver's surface, full screen on this output.
  void open_surface(const std::string& title);
  wl_surface* surface() const { return surface_; }
  // Whether the compositor has told the surface's size and the buffer is
  // made, so that it can show the screen.
  bool ready() const { return buffer_ != nullptr; }
  // True once after the buffer was made anew (all black): the output's
  // whole part of the screen must be shown again.
  bool take_blank();
  bool blank() const { return blank_; }

  // Shows the parts of `areas` (screen pixels) that lie on this output.
  void show(const ScreenImage& screen, std::span<const RECT> areas, const ScreenLayout& layout, int scale);

 private:
  friend struct OutputEvents;
  void apply_place();
  void on_configure(int width, int height);
  void on_surface_configure(std::uint32_t serial);
  bool make_buffer(int width, int height);
  // Writes `r` (screen pixels) into the buffer at (x, y) of its pixels.
  void write(const ScreenImage& screen, RECT r, int scale, int x, int y);
  void drop_buffer();

  Globals& globals_;
  std::uint32_t name_;
  wl_output* output_;
  zxdg_output_v1* xdg_output_ = nullptr;
  // As told, before the output's done applies them.
  OutputPlace told_{};
  int mode_width_ = 0, mode_height_ = 0, output_scale_ = 1;
  bool logical_told_ = false;
  OutputPlace place_{};
  bool placed_ = false;
  bool moved_ = false;

  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  int asked_width_ = 0, asked_height_ = 0;  // the size the last configure asked for
  wl_buffer* buffer_ = nullptr;
  int file_ = -1;  // the buffer's memory
  std::vector<std::uint32_t> band_;  // rows on their way into it
  int width_ = 0, height_ = 0;  // the buffer's
  bool blank_ = false;
};

}  // namespace lum::platform::wayland
