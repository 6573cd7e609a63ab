#include "render/saver_globals.h"

HINSTANCE SaverInstance = nullptr;
HWND SaverWindow = nullptr;
char SaverSection[kSaverSectionSize] = "";
UINT HelpMessage = 0;
SaverWindowProcedure HostDefaultProc = nullptr;
FARPROC HostChangePasswordDialog = nullptr;
SHORT DisplayClass = 0;
SHORT TextLineHeight = 0;
SaverSettings Settings = {0, 1, 1};

SHORT DisplayClassOf(int bitsPerPixel, int planes) {
  const int product = bitsPerPixel * planes;
  if (product == 1) return 1;
  if (product < 8) return 16;
  return 256;
}
