// Procedure instances and dialog procedures.
//
// In a flat address space a procedure needs no instance thunk, so the
// callable instance is the procedure itself.
//
// Our platform's dialog procedures return BOOL, as Windows 3.1's did, where
// Win32's return INT_PTR. On 64-bit Windows only the low 32 bits of such a
// procedure's result are defined, and the dialog manager reads all 64: so
// DLGPROC here keeps the BOOL form, and every dialog call below hands the
// dialog manager a small procedure of ours that calls the program's and
// widens its result properly.
#ifndef LUMATERRA_WINDOWS_PROCEDURES_H
#define LUMATERRA_WINDOWS_PROCEDURES_H

#undef MakeProcInstance
#undef FreeProcInstance
inline FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE /*instance*/) { return procedure; }
inline void FreeProcInstance(FARPROC /*procedure*/) {}

typedef INT_PTR(CALLBACK* LUM_WIN32_DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* LUM_DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The Win32 procedure that runs `procedure`; the same one for the same
// procedure every time, none for none.
LUM_WIN32_DLGPROC LumWin32DialogProc(LUM_DLGPROC procedure);

// The template `name` with its font enlarged for the screen's scale (see
// win16/screen_scale.h); NULL when the template is to be used as it is.
const DLGTEMPLATE* LumScaledDialogTemplate(HINSTANCE instance, LPCSTR name);

inline HWND LumCreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, LUM_DLGPROC procedure,
                                 LPARAM init) {
  if (const DLGTEMPLATE* scaled = LumScaledDialogTemplate(instance, name)) {
    return CreateDialogIndirectParamA(instance, scaled, owner, LumWin32DialogProc(procedure), init);
  }
  return CreateDialogParamA(instance, name, owner, LumWin32DialogProc(procedure), init);
}
inline HWND LumCreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, LUM_DLGPROC procedure) {
  return LumCreateDialogParam(instance, name, owner, procedure, 0);
}
inline INT_PTR LumDialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, LUM_DLGPROC procedure,
                                 LPARAM init) {
  if (const DLGTEMPLATE* scaled = LumScaledDialogTemplate(instance, name)) {
    return DialogBoxIndirectParamA(instance, scaled, owner, LumWin32DialogProc(procedure), init);
  }
  return DialogBoxParamA(instance, name, owner, LumWin32DialogProc(procedure), init);
}
inline INT_PTR LumDialogBox(HINSTANCE instance, LPCSTR name, HWND owner, LUM_DLGPROC procedure) {
  return LumDialogBoxParam(instance, name, owner, procedure, 0);
}

#undef CreateDialog
#undef CreateDialogParam
#undef DialogBox
#undef DialogBoxParam
#define DLGPROC LUM_DLGPROC
#define CreateDialog LumCreateDialog
#define CreateDialogParam LumCreateDialogParam
#define DialogBox LumDialogBox
#define DialogBoxParam LumDialogBoxParam

#endif
