/*
 * Holds the state the saver's drawing code shares, and works out from it the area a frame blacks
 * out.
 */
#include "render/saver_globals.h"

#include "render/sky_options.h"

HINSTANCE SaverInstance = nullptr;
HWND SaverWindow = nullptr;
char SaverSection[kSaverSectionSize] = "";
UINT HelpMessage = 0;
SaverWindowProcedure HostDefaultProc = nullptr;
FARPROC HostChangePasswordDialog = nullptr;
SHORT DisplayClass = 0;
SHORT TextLineHeight = 0;
SaverSettings Settings = {0, 1, 1};
RECT FrameArea = {0, 0, 0, 0};

RECT CurrentFrameArea() {
  // Both extents must be positive, so a reversed or zero-width rectangle also falls back to the
  // client area.
  if (FrameArea.right > FrameArea.left && FrameArea.bottom > FrameArea.top) return FrameArea;
  RECT client = {0, 0, 0, 0};
  if (SaverWindow == nullptr || !GetClientRect(SaverWindow, &client)) return RECT{0, 0, 0, 0};
  return client;
}

void ClearFrameArea(HDC dc) {
  const RECT area = CurrentFrameArea();
  // A stock brush is owned by the system, so it is not deleted here.
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

SHORT DisplayClassOf(int bitsPerPixel, int planes) {
  const int product = bitsPerPixel * planes;
  if (product == 1) return 1;
  // 1 bit in 4 planes gives 4, hence 16; 8 bits in 1 plane gives 8, hence 256.
  if (product < 8) return 16;
  return 256;
}

SkyOptions SkyView = {0, kMoonViewNorth, 0, 0, FALSE, 0.0, 0.0};
