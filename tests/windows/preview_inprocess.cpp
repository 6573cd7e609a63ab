// lum_preview_inprocess.exe: the preview drawn inside a window of the same
// process, where Wine can show it (it draws a child window only from the
// process that owns the top-level window).
//
//   lum_preview_inprocess.exe WIDTH HEIGHT SECONDS
//
// Opens a window whose client area is WIDTH by HEIGHT at the screen's top
// left corner, runs LumRunPreview in it as the entry does for "/p", and
// closes the window after SECONDS. The exit code is LumRunPreview's, or 100
// when the window could not be opened.
#include <cstdlib>

#include "host/saver_process.h"
#include "win16.h"

namespace {

const UINT kCloseTimer = 1;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kCloseTimer) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  StartSaverProcess(instance);

  WNDCLASSA hostClass = {};
  hostClass.lpfnWndProc = HostProc;
  hostClass.hInstance = instance;
  hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  hostClass.lpszClassName = "LumPreviewInProcess";
  RegisterClassA(&hostClass);
  HWND host = CreateWindowExA(0, "LumPreviewInProcess", "Lumaterra preview host", WS_POPUP | WS_VISIBLE, 0, 0,
                              std::atoi(argv[1]), std::atoi(argv[2]), nullptr, nullptr, instance, nullptr);
  if (host == nullptr) return 100;
  SetTimer(host, kCloseTimer, static_cast<UINT>(std::atoi(argv[3]) * 1000), nullptr);
  return LumRunPreview(instance, host);
}
