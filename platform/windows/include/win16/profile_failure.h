// Profile writes as the saver's dialogs make them: a write, then the flush
// that puts it in the file (WritePrivateProfileString with all three names
// NULL), and why a write failed, for the message that tells the user.
//
// Windows writes a profile change through at once and reports a failure
// from that write; what its flush returns says nothing about the file (it is
// FALSE with nothing to flush), so here the flush is done and counts as
// done.
#ifndef LUMATERRA_WINDOWS_PROFILE_FAILURE_H
#define LUMATERRA_WINDOWS_PROFILE_FAILURE_H

BOOL LumWritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
#undef WritePrivateProfileString
#define WritePrivateProfileString LumWritePrivateProfileString

// The file's full path (a bare name is in the Windows directory) and the
// system's text for the error the failed write left (GetLastError).
void LumProfileWriteFailure(LPCSTR file, LPSTR path, int path_size, LPSTR reason, int reason_size);

#endif
