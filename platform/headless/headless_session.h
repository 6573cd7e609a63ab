// A run of the platform on a fresh headless backend, for tests and tools:
// installs the backend and starts the window manager afresh; on the way out
// every window, class, timer and hook is forgotten and the previous backend
// is put back.
#pragma once

#include <memory>

#include "platform/headless/headless_backend.h"

namespace lum::platform::headless {

class HeadlessSession {
 public:
  explicit HeadlessSession(HeadlessOptions options = {});
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  HeadlessBackend& backend() { return *backend_; }
  HeadlessBackend* operator->() { return backend_; }

  // GetMessage, TranslateMessage and DispatchMessage until the quit message
  // (or the end of the allowed run); returns the quit's wParam.
  int run_message_loop();

 private:
  HeadlessBackend* backend_;  // owned by the platform while installed
  std::unique_ptr<Backend> previous_;
};

}  // namespace lum::platform::headless
