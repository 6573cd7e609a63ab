// KERNEL: resources, global memory, procedure instances, profile files, and
// the pieces of the C run-time and of the character set that the program
// uses (wsprintf, the ANSI string calls, the pseudo-random generator).
//
// Signatures have the Win32 form of each call (sizes as DWORD or int where
// Win32 has them) so that the same code compiles against the real API.
#ifndef LUMATERRA_WIN16_KERNEL_H
#define LUMATERRA_WIN16_KERNEL_H

#include <cstdarg>

#include "types.h"

// ---- Resources -------------------------------------------------------------

// A resource named by number rather than by text: the number travels in the
// low word of the name pointer, the high part being zero.
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPSTR)(std::uintptr_t)((WORD)(i)))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) (((std::uintptr_t)(p) >> 16) == 0)
#endif

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

// Names and types are numbers (MAKEINTRESOURCE), texts compared ignoring
// case, or "#123" for the number 123.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
// The resource in memory of its own (a moveable global block, writable);
// loading it again gives the same handle until it is freed as often.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
// The address of the loaded resource's first byte; unlock with GlobalUnlock.
LPVOID LockResource(HGLOBAL resource);
// Releases one use; the memory goes with the last. FALSE (zero) on success,
// non-zero for a handle that is no loaded resource.
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

// Copies string `id` of the module's string table into `buffer`, at most
// size − 1 characters, always terminated; returns the characters copied, 0
// when the string does not exist (the buffer then holds "").
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// ---- Global memory ---------------------------------------------------------

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Every block is reached through its handle; GlobalLock gives its address
// and counts the lock, GlobalUnlock returns non-zero while locks remain.
// GlobalFree returns NULL when it freed the block, the handle otherwise.
// Blocks are zero-filled and at most 16 MB less 64 KB, the platform's limit.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
DWORD GlobalSize(HGLOBAL memory);

// ---- Modules and procedure instances ---------------------------------------

// In a flat address space a procedure needs no instance thunk: the callable
// instance is the procedure itself.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);
// The named entry of a module; NULL for a module that does not exist (such
// as the pen extension, which is never installed here).
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The path of the file the module came from, cut to fit `size` bytes with
// its ending NUL; returns the characters copied. Every module is the
// program's own file here (a null instance too, as on Win32).
DWORD GetModuleFileName(HINSTANCE instance, LPSTR buffer, DWORD size);

// Starts the program the command line names (its first word, in double
// quotes when it holds blanks; the rest are its arguments, split at blanks
// and quotes as a shell would) and returns at once, as Windows 3.1 does:
// a value above 31 when it started, else 2 (file not found) or 8 (no
// memory for it). The program runs on beside this one; `show` is passed on
// as the show state Windows would give it.
UINT WinExec(LPCSTR command_line, UINT show);

// ---- Profile files ---------------------------------------------------------

// A bare file name such as "control.ini" lives in the Windows directory;
// WIN.INI is "win.ini" there.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file);
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                              DWORD size, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value);
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
// Not in Windows 3.1: after a write (or the flush) of `file` returned FALSE,
// the file's full path and the reason in plain words ("Permission denied"),
// each cut to its buffer, so that the user can be told where and why.
void LumProfileWriteFailure(LPCSTR file, LPSTR path, int path_size, LPSTR reason, int reason_size);

// ---- Text on code page 1252 ------------------------------------------------

// wsprintf writes at most 1,024 bytes with the terminator and returns the
// characters written. Conversions: %c %d %i %u %x %X %s with the flags "-",
// "0" and "#", a width and, for %s, a precision; "l" marks a LONG (32-bit)
// argument, "h" a 16-bit one. There is no floating point.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);

// Upper- and lower-case with the character set's rules, accented letters
// included. Given a character in the low word instead of an address (high
// part zero), they convert that character and return it in the low word.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
// -1, 0 or 1 as `a` sorts before, equal to or after `b`, byte by byte after
// upper-casing both (so case is ignored, accented letters included).
int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcat(LPSTR destination, LPCSTR source);

// ---- The pseudo-random generator -------------------------------------------

// The C run-time's rand and srand as Windows 3.1 programs had them: results
// 0 to LUM_RAND_MAX, from the sample generator printed in the C standard, so
// that one seed gives the same sequence on every system. The host's own rand
// (<cstdlib>) has another range and generator, so the program calls these.
// Unseeded, the sequence is that of seed 1.
#define LUM_RAND_MAX 32767
int lum_rand(void);
void lum_srand(unsigned int seed);

#endif
