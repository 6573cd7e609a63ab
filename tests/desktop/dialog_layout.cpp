// Where a dialog's controls stand on the screen: the same template laid out
// by the same platform, on the headless screen. The desktop tests click at
// these points.
//
//   lum_dialog_layout WIDTH HEIGHT    the settings dialog on a screen of that size
//   lum_dialog_layout settings        the settings dialog in lumsave /c's window,
//                                     which is as large as the dialog
//   lum_dialog_layout panel           the screen-saver panel in lumsave --panel's
//
// prints "<control id> <x> <y>" lines, the centre of each control in screen
// pixels, then "window <left> <top> <right> <bottom>" and "client ..." for
// the dialog itself, and "screen <width> <height>".
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "display/configure_dialog.h"
#include "host/saver_panel.h"
#include "host/saver_process.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "platform/main/settings_window.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace {

struct Shown {
  int dialog_id;
  DLGPROC proc;
  std::vector<int> controls;
};

const Shown kSettings{DLG_SCRNSAVECONFIGURE, reinterpret_cast<DLGPROC>(SCREENSAVERCONFIGUREDIALOG),
                      {IDOK, IDCANCEL, IDC_PW_PROTECTED, IDC_SET_PASSWORD, IDC_SHOW_MOON, IDC_STARTUP_SCREEN}};
const Shown kPanel{DLG_SAVERPANEL, reinterpret_cast<DLGPROC>(SAVERPANELDIALOG),
                   {IDOK, IDCANCEL, IDC_SAVER_NAME, IDC_SAVER_TEST, IDC_SAVER_DELAY, IDC_SAVER_SETUP}};

int print_layout(const Shown& shown, int width, int height) {
  lum::platform::headless::HeadlessOptions options;
  options.screen = {width, height, 8};
  lum::platform::headless::HeadlessSession session(options);
  StartSaverProcess(lum::platform::program_instance());
  HWND dialog = CreateDialog(SaverInstance, MAKEINTRESOURCE(shown.dialog_id), nullptr, shown.proc);
  if (dialog == nullptr) {
    std::fprintf(stderr, "lum_dialog_layout: dialog %d cannot be made\n", shown.dialog_id);
    return 1;
  }
  for (int id : shown.controls) {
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
  std::printf("screen %d %d\n", width, height);
  DestroyWindow(dialog);
  return 0;
}

// The screen of the window lumsave shows the dialog in.
int print_fitted(const Shown& shown) {
  const std::optional<SIZE> size = lum::desktop::dialog_window_size(shown.dialog_id, 8);
  if (!size) {
    std::fprintf(stderr, "lum_dialog_layout: dialog %d cannot be measured\n", shown.dialog_id);
    return 1;
  }
  return print_layout(shown, static_cast<int>(size->cx), static_cast<int>(size->cy));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "settings") return print_fitted(kSettings);
  if (argc == 2 && std::string(argv[1]) == "panel") return print_fitted(kPanel);
  if (argc == 3) return print_layout(kSettings, std::atoi(argv[1]), std::atoi(argv[2]));
  std::fprintf(stderr, "usage: lum_dialog_layout WIDTH HEIGHT | settings | panel\n");
  return 2;
}
