/*
 * Loads names and messages from the string table into Texts, and uses them to read and write the
 * saver's options through the platform's profile calls. LoadSharedTexts has to run first, since
 * the file name and one of the keys come from Texts. Saving takes two steps: WriteSettingValue
 * hands over single values, then a save call flushes the file and reports a failure of either
 * step.
 */
#include "display/settings.h"

#include "render/saver_globals.h"
#include "resources/resource.h"

SharedTexts Texts = {};

void LoadSharedTexts() {
  LoadString(SaverInstance, IDS_PWPROTECTED_KEY, Texts.pwProtectedKey, sizeof Texts.pwProtectedKey);
  LoadString(SaverInstance, IDS_CONTROL_INI, Texts.profileFile, sizeof Texts.profileFile);
  LoadString(SaverInstance, IDS_SCREENSAVER_SECTION, Texts.passwordSection, sizeof Texts.passwordSection);
  LoadString(SaverInstance, IDS_PASSWORD_KEY, Texts.passwordKey, sizeof Texts.passwordKey);
  LoadString(SaverInstance, IDS_PASSWORDS_DIFFER, Texts.passwordsDiffer, sizeof Texts.passwordsDiffer);
  LoadString(SaverInstance, IDS_CHANGE_PASSWORD, Texts.changeCaption, sizeof Texts.changeCaption);
  LoadString(SaverInstance, IDS_OLD_PASSWORD_WRONG, Texts.oldPasswordWrong, sizeof Texts.oldPasswordWrong);
  LoadString(SaverInstance, IDS_NO_MEMORY_FOR_HELP, Texts.noHelpMemory, sizeof Texts.noHelpMemory);
  LoadString(SaverInstance, IDS_HELP_FILE, Texts.helpFile, sizeof Texts.helpFile);
  LoadString(SaverInstance, IDS_SAVE_FAILED, Texts.saveFailed, sizeof Texts.saveFailed);
}

// The defaults stand in for missing keys only: a value that is not a number, such as ShowMoon=yes,
// reads as 0.
void ReadSaverSettings() {
  Settings.PWProtected = static_cast<WORD>(GetPrivateProfileInt(SaverSection, Texts.pwProtectedKey, 0, Texts.profileFile));
  Settings.ShowMoon = static_cast<WORD>(GetPrivateProfileInt(SaverSection, "ShowMoon", 1, Texts.profileFile));
  Settings.StartupScreen = static_cast<WORD>(GetPrivateProfileInt(SaverSection, "StartupScreen", 1, Texts.profileFile));
}

BOOL WriteSettingValue(LPCSTR key, WORD value) {
  char text[40];
  wsprintf(text, "%u", static_cast<unsigned int>(value));
  return WritePrivateProfileString(SaverSection, key, text, Texts.profileFile);
}

BOOL SaveSettingsOrTell(HWND owner, LPCSTR caption, BOOL written) {
  return SaveProfileOrTell(owner, caption, Texts.profileFile, written);
}

// The flush is tried even when `written` is FALSE, so that the values that were accepted still
// reach the file.
BOOL SaveProfileOrTell(HWND owner, LPCSTR caption, LPCSTR file, BOOL written) {
  // All three arguments missing: the platform writes what it has kept.
  const BOOL flushed = WritePrivateProfileString(nullptr, nullptr, nullptr, file);
  if (written && flushed) return TRUE;
  char path[260];
  char reason[160];
  // Room for the format and both inserts at full length: 80 + 260 + 160 = 500 bytes, below the
  // 1024 that wsprintf can write.
  char message[sizeof Texts.saveFailed + sizeof path + sizeof reason];
  LumProfileWriteFailure(file, path, sizeof path, reason, sizeof reason);
  wsprintf(message, Texts.saveFailed, static_cast<LPCSTR>(path), static_cast<LPCSTR>(reason));
  MessageBox(owner, message, caption, MB_OK | MB_ICONSTOP);
  return FALSE;
}
