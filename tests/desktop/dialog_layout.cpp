// Where the settings dialog's controls stand on a screen of the windowed
// desktop's size: the same template laid out by the same platform, on the
// headless screen. The desktop tests click at these points.
//
//   lum_dialog_layout WIDTH HEIGHT    prints "<control id> <x> <y>" lines, the
//                                     centre of each control in screen pixels,
//                                     then "window <left> <top> <right> <bottom>"
//                                     and "client ..." for the dialog itself
#include <cstdio>
#include <cstdlib>

#include "display/configure_dialog.h"
#include "host/saver_process.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lum_dialog_layout WIDTH HEIGHT\n");
    return 2;
  }
  lum::platform::headless::HeadlessOptions options;
  options.screen = {std::atoi(argv[1]), std::atoi(argv[2]), 8};
  lum::platform::headless::HeadlessSession session(options);
  StartSaverProcess(lum::platform::program_instance());
  HWND dialog = CreateDialog(SaverInstance, MAKEINTRESOURCE(DLG_SCRNSAVECONFIGURE), nullptr,
                             reinterpret_cast<DLGPROC>(SCREENSAVERCONFIGUREDIALOG));
  if (dialog == nullptr) {
    std::fprintf(stderr, "lum_dialog_layout: the settings dialog cannot be made\n");
    return 1;
  }
  for (int id : {IDOK, IDCANCEL, IDC_PW_PROTECTED, IDC_SET_PASSWORD, IDC_SHOW_MOON, IDC_STARTUP_SCREEN}) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    std::printf("%d %d %d\n", id, int((r.left + r.right) / 2), int((r.top + r.bottom) / 2));
  }
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  std::printf("window %d %d %d %d\n", int(window.left), int(window.top), int(window.right), int(window.bottom));
  std::printf("client %d %d %d %d\n", int(origin.x), int(origin.y), int(origin.x + client.right),
              int(origin.y + client.bottom));
  DestroyWindow(dialog);
  return 0;
}
