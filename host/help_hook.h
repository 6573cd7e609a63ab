// The F1 key in the program's dialogs: a message-filter hook turns it into
// HelpMessage, posted to the dialog that holds the key's window.
#ifndef LUMATERRA_HOST_HELP_HOOK_H
#define LUMATERRA_HOST_HELP_HOOK_H

#include "win16.h"

// The hook before ours in the chain, as SetWindowsHook returned it.
extern HHOOK PreviousMsgFilterHook;

// The message-filter hook (WH_MSGFILTER) of the program's task. lParam
// points to the message; returns 1 when it took the F1 key.
LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);

#endif
