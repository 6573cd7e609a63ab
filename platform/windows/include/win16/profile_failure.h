// Why a profile write failed, for the message that tells the user: the
// file's full path (a bare name is in the Windows directory) and the system's
// text for the error the failed write left (GetLastError).
#ifndef LUMATERRA_WINDOWS_PROFILE_FAILURE_H
#define LUMATERRA_WINDOWS_PROFILE_FAILURE_H

void LumProfileWriteFailure(LPCSTR file, LPSTR path, int path_size, LPSTR reason, int reason_size);

#endif
