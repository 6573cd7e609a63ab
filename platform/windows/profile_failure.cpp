#include <cstring>

#include "win16.h"

namespace {

// Keeps at most size - 1 characters and a final null; a null buffer or a size below 1 is left
// alone.
void copy_cut(LPCSTR text, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  lstrcpynA(buffer, text, size);
}

}  // namespace

// Each change goes straight to Windows' own profile code, which needs no lock
// of ours against another program saving at the same moment: every call
// reads, changes and writes the file under an exclusive lock of the file
// that it waits for, so the calls of two programs follow one another and
// neither loses the other's change. Nothing is held back between calls here.
BOOL LumWritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (section == nullptr && key == nullptr && value == nullptr) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file);
    return TRUE;
  }
  return WritePrivateProfileStringA(section, key, value, file);
}

void LumProfileWriteFailure(LPCSTR file, LPSTR path, int path_size, LPSTR reason, int reason_size) {
  // Taken first: the calls below may set an error of their own.
  const DWORD error = GetLastError();
  char where[MAX_PATH + 1] = "";
  if (file != nullptr && std::strpbrk(file, "\\/:") == nullptr) {
    const UINT length = GetWindowsDirectoryA(where, MAX_PATH);
    // A length of MAX_PATH or more is the size needed, not a path written, so the path stays
    // empty.
    if (length > 0 && length < MAX_PATH) {
      lstrcpynA(where + length, "\\", static_cast<int>(sizeof where - length));
      // For C:\Windows, length is 10: the name starts at 11, with 250 of 261 bytes left.
      lstrcpynA(where + length + 1, file, static_cast<int>(sizeof where - length - 1));
    }
  } else if (file != nullptr) {
    lstrcpynA(where, file, sizeof where);
  }
  copy_cut(where, path, path_size);

  char why[256] = "";
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      why, sizeof why, nullptr);
  // An error without a system text is shown by its number.
  if (length == 0) wsprintfA(why, "Error %lu", static_cast<unsigned long>(error));
  // The system's texts end in a full stop and a line break; the message
  // adds its own.
  std::size_t end = std::strlen(why);
  while (end > 0 && (why[end - 1] == '\r' || why[end - 1] == '\n' || why[end - 1] == '.' || why[end - 1] == ' ')) {
    why[--end] = '\0';
  }
  copy_cut(why, reason, reason_size);
}
