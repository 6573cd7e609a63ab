// GetSystemMetrics: the measures of Windows 3.1 on a VGA screen, with the
// screen's own size.
#include "platform/gdi/display_surface.h"
#include "platform/user/startup.h"
#include "win16.h"

using namespace lum::platform;

// The cases that depend on the screen call ensure_started first, because the screen's size is
// known only once the screen is made; this lets a caller ask before creating any window. The fixed
// measures need no start.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      user::ensure_started();
      return gdi::screen_width();
    case SM_CYSCREEN:
      user::ensure_started();
      return gdi::screen_height();
    case SM_CXVIRTUALSCREEN:
      user::ensure_started();
      return gdi::screen_width();
    case SM_CYVIRTUALSCREEN:
      user::ensure_started();
      return gdi::screen_height();
    case SM_CYFULLSCREEN:
      user::ensure_started();
      // Leaves out one caption, the 20 that SM_CYCAPTION returns: a screen 480 high gives 460. The
      // width loses nothing.
      return gdi::screen_height() - 20;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 4;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      // The full width of the zone: the system menu halves it, allowing 2 pixels either way.
      return 4;
    case SM_PENWINDOWS:  // no pen extension on this platform
    case SM_SWAPBUTTON:
    case SM_DBCSENABLED:
    default:
      return 0;
  }
}

// In milliseconds, like message times.
UINT GetDoubleClickTime(void) { return 500; }
