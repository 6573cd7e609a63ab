// The scrambled form in which every saver of the system stores the shared
// password. It keeps the password from being read at a glance in
// control.ini; it is not encryption.
#ifndef LUMATERRA_HOST_PASSWORD_SCRAMBLE_H
#define LUMATERRA_HOST_PASSWORD_SCRAMBLE_H

#include "win16.h"

// The filler character that takes part at both ends of the text. Any
// printable character serves, but it must stay the same for good: passwords
// scrambled with another filler do not verify.
const BYTE kScrambleFiller = 'L';

// TRUE for the 189 byte values a scrambling step may produce: no control
// character, space, "=", "[", "]", nor 0x7F to 0x90 or 0x93 to 0x9F.
BOOL IsScrambleByte(BYTE c);

// Scrambles the text in place; its length never changes. One forward pass
// for a text of one character, a forward and a backward pass otherwise.
void ScrambleText(LPSTR text);

// Upper-cases the text by the platform's character set, then scrambles it.
void FoldAndScramble(LPSTR text);

#endif
