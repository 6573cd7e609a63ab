// WinHelp.
#include "win16.h"

BOOL WinHelp(HWND, LPCSTR, UINT, DWORD) { return FALSE; }
