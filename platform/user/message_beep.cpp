// MessageBeep: the one sound of the system, whatever the type asks.
#include "platform/backend/backend.h"
#include "win16.h"

BOOL MessageBeep(UINT /*type*/) {
  lum::platform::current_backend().beep();
  return TRUE;
}
