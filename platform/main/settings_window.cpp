#include "platform/main/settings_window.h"

#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"

namespace lum::desktop {

namespace {

BOOL CALLBACK measuring_proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

std::optional<SIZE> dialog_window_size(int dialog_id, int bits_per_pixel) {
  // Made once on a screen in memory, in the fonts the desktop's screen
  // will have: the same platform measures the dialog there as it will
  // show it.
  platform::headless::HeadlessOptions options;
  options.screen.bits_per_pixel = bits_per_pixel;
  platform::headless::HeadlessSession session(options);
  HWND dialog = CreateDialog(platform::program_instance(), MAKEINTRESOURCE(dialog_id), nullptr, measuring_proc);
  if (dialog == nullptr) return std::nullopt;
  RECT r{};
  GetWindowRect(dialog, &r);
  DestroyWindow(dialog);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace lum::desktop
