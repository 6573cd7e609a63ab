// The dialogs of password protection: the prompt before the saver ends
// (2001), the incorrect-password notice over it (2002) and the
// change-password dialog of the settings (2000).
#ifndef LUMATERRA_HOST_PASSWORD_DIALOGS_H
#define LUMATERRA_HOST_PASSWORD_DIALOGS_H

#include "win16.h"

// Set while the incorrect-password notice is shown over the prompt.
extern WORD NoticeOpen;
// Set once the incorrect-password notice has been answered.
extern WORD NoticeDone;
// The result of the last start of the help file from the change-password
// dialog; non-zero means help is running.
extern BOOL HelpStarted;

// Every password field takes at most this many characters; texts are read
// into buffers one longer.
const int kPasswordLimit = 20;
const int kPasswordBufferSize = kPasswordLimit + 1;

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The stored (scrambled) password, "" when none is set.
void ReadStoredPassword(LPSTR buffer);

// TRUE when two scrambled passwords are the same bytes. Both were scrambled
// from upper-cased text, so the case of what was typed is folded already;
// the scramble's output holds letters of both cases, and a comparison that
// ignored case again would open for passwords it tells apart.
BOOL SameScrambledPassword(LPCSTR a, LPCSTR b);

// Overwrites a buffer that held a password, in a way the compiler keeps.
void ClearPasswordBuffer(LPSTR buffer, int size);

#endif
