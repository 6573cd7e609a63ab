// The message-filter hook, installed the Windows 3.1 way.
//
// Win32 dropped SetWindowsHook, UnhookWindowsHook and DefHookProc for
// SetWindowsHookEx, UnhookWindowsHookEx and CallNextHookEx. A hook of this
// program's own task becomes a hook of the calling thread (the program has
// one), and the handle that SetWindowsHook returns, which the program keeps
// for passing calls on, is the hook's own Win32 handle.
#ifndef LUMATERRA_WINDOWS_HOOKS_H
#define LUMATERRA_WINDOWS_HOOKS_H

// NULL when the hook cannot be installed.
HHOOK LumSetWindowsHook(int hook_type, HOOKPROC procedure);
// FALSE when `procedure` is not installed as a hook of `hook_type`.
BOOL LumUnhookWindowsHook(int hook_type, HOOKPROC procedure);

inline LRESULT LumDefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next_hook) {
  return CallNextHookEx(next_hook != nullptr ? *next_hook : nullptr, code, wParam, lParam);
}

#undef SetWindowsHook
#undef UnhookWindowsHook
#undef DefHookProc
#define SetWindowsHook LumSetWindowsHook
#define UnhookWindowsHook LumUnhookWindowsHook
#define DefHookProc LumDefHookProc

#endif
