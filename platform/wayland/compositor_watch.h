// While SDL opens its windows on Wayland it waits in loops of its own for
// the compositor's answers; a compositor that ends just then leaves it
// waiting for ever, at a whole core, before the program's own look at the
// connection could see the loss. A watch on a second connection to the
// same compositor ends the program as a lost connection ends it (one line,
// exit code 1) should the compositor go while the watch stands.
#pragma once

#include <memory>
#include <thread>

struct wl_display;

namespace lum::platform::wayland {

class CompositorWatch {
 public:
  // A watch on the compositor the environment names; none (nullptr) where
  // none answers, or no thread can be had for it.
  static std::unique_ptr<CompositorWatch> of_environment();
  // A watch on `connection`, which it takes over; nullptr as above.
  static std::unique_ptr<CompositorWatch> on(wl_display* connection);

  // Stops watching: the program goes on whatever comes after.
  ~CompositorWatch();
  CompositorWatch(const CompositorWatch&) = delete;
  CompositorWatch& operator=(const CompositorWatch&) = delete;

 private:
  // The two ends of the pipe that tells the watch to stop, closed with it.
  struct StopPipe {
    int read_end = -1;
    int write_end = -1;
    StopPipe(int r, int w) : read_end(r), write_end(w) {}
    StopPipe(const StopPipe&) = delete;
    StopPipe& operator=(const StopPipe&) = delete;
    ~StopPipe();
  };

  CompositorWatch(wl_display* connection, int stop_read, int stop_write);
  void watch();

  wl_display* connection_;
  StopPipe stop_;
  std::thread thread_;
};

}  // namespace lum::platform::wayland
