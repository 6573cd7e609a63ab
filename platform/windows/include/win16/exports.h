// The procedures that the platform calls, exported from LUMSAVE.SCR under
// these exact names (lumsave.def gives their ordinals). Declaring them here
// with C linkage first makes the subsystems' own declarations and
// definitions, which carry no linkage of their own, keep it, so the names
// stay unmangled and the module definition can name them.
#ifndef LUMATERRA_WINDOWS_EXPORTS_H
#define LUMATERRA_WINDOWS_EXPORTS_H

extern "C" {
LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NOTZDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

#endif
