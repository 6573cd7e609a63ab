// Reading and writing the saver's three options (Settings) in control.ini,
// and the shared texts that the settings and the password code use.
#ifndef LUMATERRA_DISPLAY_SETTINGS_H
#define LUMATERRA_DISPLAY_SETTINGS_H

#include "render/saver_globals.h"
#include "win16.h"

// Texts from the string table, in buffers of the sizes given (terminator
// included; a longer text is cut).
struct SharedTexts {
  char pwProtectedKey[22];     // 1000 "PWProtected"
  char profileFile[13];        // 1001 "control.ini"
  char passwordSection[22];    // 1002 "ScreenSaver"
  char passwordKey[16];        // 1003 "Password"
  char passwordsDiffer[255];   // 1004
  char changeCaption[30];      // 1005 "Change Password"
  char oldPasswordWrong[255];  // 1006
  char noHelpMemory[255];      // 1008
  char helpFile[13];           // 1009 "control.hlp"
  char saveFailed[80];         // 1010 "The settings could not be saved to %s..."
};

extern SharedTexts Texts;

// Loads strings 1000 to 1006 and 1008 to 1010 into Texts.
void LoadSharedTexts();

// Reads the three options from the saver's section of control.ini, with the
// defaults 0, 1 and 1 for missing keys.
void ReadSaverSettings();

// Writes one option as its unsigned decimal text. Inside a dialog the
// platform keeps it until the dialog ends or SaveSettingsOrTell; FALSE when
// it failed at once.
BOOL WriteSettingValue(LPCSTR key, WORD value);

// Puts what was written to control.ini since the last time into the file
// now. When that fails (or `written` says an earlier write did), tells the
// user in a message box owned by `owner` which file could not be saved and
// why, and returns FALSE: the file keeps what it had.
BOOL SaveSettingsOrTell(HWND owner, LPCSTR caption, BOOL written);

#endif
