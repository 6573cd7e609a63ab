#include "render/saver_globals.h"

HINSTANCE SaverInstance = nullptr;
HWND SaverWindow = nullptr;
char SaverSection[kSaverSectionSize] = "";
UINT HelpMessage = 0;
