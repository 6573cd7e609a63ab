// The modal message loop that dialogs and message boxes share.
#pragma once

#include "win16.h"

namespace lum::platform::user {

// Shows the dialog if it is not shown yet, runs its loop with the owner
// disabled until EndDialog (or its destruction), then destroys it and
// returns the EndDialog value. `filter_code` is what the message-filter
// hooks are told: MSGF_DIALOGBOX or MSGF_MESSAGEBOX.
int run_modal_dialog(HWND dialog, HWND owner, int filter_code);

}  // namespace lum::platform::user
