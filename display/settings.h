// Reading and writing the saver's three options (Settings) in control.ini,
// and the shared texts that the settings and the password code use.
#ifndef LUMATERRA_DISPLAY_SETTINGS_H
#define LUMATERRA_DISPLAY_SETTINGS_H

#include "render/saver_globals.h"
#include "win16.h"

// Texts from the string table, in buffers of the sizes given (terminator
// included; a longer text is cut).
struct SharedTexts {
  char pwProtectedKey[22];     // IDS_PWPROTECTED_KEY "PWProtected"
  char profileFile[13];        // IDS_CONTROL_INI "control.ini"
  char passwordSection[22];    // IDS_SCREENSAVER_SECTION "ScreenSaver"
  char passwordKey[16];        // IDS_PASSWORD_KEY "Password"
  char passwordsDiffer[255];   // IDS_PASSWORDS_DIFFER
  char changeCaption[30];      // IDS_CHANGE_PASSWORD "Change Password"
  char oldPasswordWrong[255];  // IDS_OLD_PASSWORD_WRONG
  char noHelpMemory[255];      // IDS_NO_MEMORY_FOR_HELP
  char helpFile[13];           // IDS_HELP_FILE "control.hlp"
  char saveFailed[80];         // IDS_SAVE_FAILED "The settings could not be saved to %s..."
};

extern SharedTexts Texts;

// Loads the shared texts of the string table into Texts.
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

// The same for any profile file (WIN.INI is "win.ini"); needs the shared
// texts loaded.
BOOL SaveProfileOrTell(HWND owner, LPCSTR caption, LPCSTR file, BOOL written);

#endif
