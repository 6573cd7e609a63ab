// The pen extension of Windows 3.1.
//
// There GetSystemMetrics(SM_PENWINDOWS) gave the module handle of the pen
// extension, in which the program looks up "RegisterPenApp". Win32 answers
// with a flag that is no module, and no Win32 system has that extension: so
// the answer is 0, "not installed", and no entry is looked up in no module.
#ifndef LUMATERRA_WINDOWS_PEN_H
#define LUMATERRA_WINDOWS_PEN_H

inline int LumGetSystemMetrics(int index) { return index == SM_PENWINDOWS ? 0 : GetSystemMetrics(index); }

inline FARPROC LumGetProcAddress(HMODULE module, LPCSTR name) {
  return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

#define GetSystemMetrics LumGetSystemMetrics
#define GetProcAddress LumGetProcAddress

#endif
