// Where the password prompt and the incorrect-password notice stand on a
// screen of the windowed desktop's size: the same templates and dialog
// procedures, laid out by the same platform on the headless screen. The
// desktop tests look for the notice there.
//
//   lum_password_layout WIDTH HEIGHT   prints "prompt <left> <top> <right> <bottom>"
//                                      and "notice ..." lines, in screen pixels
#include <cstdio>
#include <cstdlib>

#include "host/password_dialogs.h"
#include "host/saver_process.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace {

void print_rect(const char* name, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  std::printf("%s %d %d %d %d\n", name, int(r.left), int(r.top), int(r.right), int(r.bottom));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lum_password_layout WIDTH HEIGHT\n");
    return 2;
  }
  lum::platform::headless::HeadlessOptions options;
  options.screen = {std::atoi(argv[1]), std::atoi(argv[2]), 8};
  lum::platform::headless::HeadlessSession session(options);
  StartSaverProcess(lum::platform::program_instance());
  HWND prompt = CreateDialog(SaverInstance, MAKEINTRESOURCE(DLG_GETPASSWORD), nullptr,
                             reinterpret_cast<DLGPROC>(DLGGETPASSWORD));
  HWND notice = prompt == nullptr ? nullptr
                                  : CreateDialog(SaverInstance, MAKEINTRESOURCE(DLG_INVALIDPASSWORD), prompt,
                                                 reinterpret_cast<DLGPROC>(DLGINVALIDPASSWORD));
  if (notice == nullptr) {
    std::fprintf(stderr, "lum_password_layout: the password dialogs cannot be made\n");
    return 1;
  }
  print_rect("prompt", prompt);
  print_rect("notice", notice);
  DestroyWindow(notice);
  DestroyWindow(prompt);
  return 0;
}
