#include "host/saver_window_create.h"

#include "display/saver_window.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

const char kSaverClassName[] = "WindowsScreenSaverClass";

BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previous) {
  if (previous != nullptr) return FALSE;

  WNDCLASS saverClass = {};
  saverClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  saverClass.lpfnWndProc = SCREENSAVERPROC;
  saverClass.cbClsExtra = 0;
  saverClass.cbWndExtra = 0;
  saverClass.hInstance = instance;
  saverClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_LUMSAVE));
  saverClass.hCursor = nullptr;  // no cursor shape over the saver
  saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  saverClass.lpszMenuName = nullptr;
  saverClass.lpszClassName = kSaverClassName;
  if (!RegisterClass(&saverClass)) return FALSE;

  // Over every monitor, each of which shows a map of its own; on a screen
  // of one monitor that is the screen.
  SaverWindow = CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE,
                               GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                               GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr,
                               nullptr, instance, nullptr);
  return SaverWindow != nullptr;
}
