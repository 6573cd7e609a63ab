// Message boxes.
#include "win16.h"

int MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
