// Shows the platform's screen in an X window a band of rows at a time,
// through one small image that the server reads from shared memory when it
// can (plain requests when it cannot, as over a remote connection).
//
// An image of the whole window would stay resident for the life of the
// saver (8 MB at 1920 by 1080, 32 MB on a 4K display) only to copy out one
// line of text a second and a full frame a minute; the screen itself
// already holds the picture, so a band of about half a megabyte is enough.
//
// Xlib's headers stay out of this one: their macros (TrueColor, None,
// Status...) would collide with the platform's names in every file that
// shows the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/screen_presenter.h"
#include "win16.h"

struct _XDisplay;  // Xlib's Display

namespace lum::platform::x11 {

// Where an X pixel of a true-colour visual keeps its channels.
struct PixelLayout {
  unsigned long red_mask = 0xFF0000;
  unsigned long green_mask = 0xFF00;
  unsigned long blue_mask = 0xFF;

  // True when an X pixel is 0x00RRGGBB, as the screen's colours are.
  bool is_plain() const { return red_mask == 0xFF0000 && green_mask == 0xFF00 && blue_mask == 0xFF; }
  // The X pixel of a 0x00RRGGBB colour (a channel of fewer than 8 bits
  // keeps its top bits).
  std::uint32_t pixel_of(std::uint32_t colour) const;
};

struct BandOptions {
  // How many the band holds: two megabytes, so that the minute's map of a
  // large screen goes in two or three puts, each a round trip (and a
  // wakeup) before the band is filled again.
  int pixels = 512 * 1024;
  bool shared_memory = true;   // when the server offers it
};

class X11Presenter final : public ScreenPresenter {
 public:
  // Whether `window`'s pixels are of the one kind written: 32-bit true
  // colour in this machine's byte order.
  static bool can_show(_XDisplay* display, unsigned long window);
  // A presenter for `window`, at most `width` physical pixels across,
  // showing each logical pixel as a square of `scale`; nullptr with
  // `error` set when the window cannot be shown.
  static std::unique_ptr<X11Presenter> open(_XDisplay* display, unsigned long window, int width, int scale,
                                            std::string& error, BandOptions options = {});
  ~X11Presenter() override;
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Flushes; waits for the server only when the shared band is written
  // again before the server has read it. Small areas go in the request
  // itself, larger ones through the shared band, and neither asks the
  // server for an event: a saver that shows one line a second wakes only
  // for its timer and for input.
  void show(const ScreenImage& screen, std::span<const RECT> areas) override;

  bool uses_shared_memory() const;
  // Physical rows in the band: a whole number of logical rows.
  int band_rows() const;

 private:
  struct Band;
  explicit X11Presenter(std::unique_ptr<Band> band);
  void show_area(const ScreenImage& screen, RECT area);

  std::unique_ptr<Band> band_;
};

}  // namespace lum::platform::x11
