// LumRunPreview: the saver's picture in the control panel's preview window.
//
// The child window takes the saver's own drawing (SCREENSAVERPROC's
// creation, background, ticks and destruction) but none of its input
// handling: the cursor passing over the preview must neither end it nor
// vanish. The picture is the saver's, scaled by the saver's own rule to the
// child's client area. Two things the full screen has make no sense in a
// box of a few centimetres: the start-up sign, larger than the box, is left
// out, and on a computer without any zone the time-zone notice (a dialog
// over the control panel) is not raised; the zone it would announce,
// Pacific time, is used. Otherwise the preview shows the saver's own zone.
// A text line wider than the box is left out rather than cut at its edges.
#include <cstdlib>

#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "display/settings.h"
#include "display/text_line.h"
#include "render/saver_globals.h"
#include "win16.h"

namespace {

const char kPreviewClassName[] = "LumaterraPreviewClass";

// Set once the saver has drawn its first background; a later erase (the
// control panel repainting over the preview) clears to black and asks for
// a whole frame on the next tick, instead of restarting the saver.
bool FirstEraseDone = false;

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = SCREENSAVERPROC(window, message, wParam, lParam);
      Settings.StartupScreen = 0;
      TextLineMustFit = TRUE;
      return result;
    }
    case WM_ERASEBKGND:
      if (!FirstEraseDone) {
        FirstEraseDone = true;
        return SCREENSAVERPROC(window, message, wParam, lParam);
      }
      {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RememberedMinute = -1;
      }
      return 1;
    case WM_TIMER:
    case WM_DESTROY:
      // The saver's destruction also posts the quit message that ends the
      // preview's loop.
      return SCREENSAVERPROC(window, message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

BOOL RegisterPreviewClass(HINSTANCE instance) {
  WNDCLASSA previewClass = {};
  previewClass.style = CS_VREDRAW | CS_HREDRAW;
  previewClass.lpfnWndProc = PreviewProc;
  previewClass.hInstance = instance;
  previewClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  previewClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  previewClass.lpszClassName = kPreviewClassName;
  return LumRegisterClass(&previewClass) != 0;
}

}  // namespace

int LumRunPreview(HINSTANCE instance, HWND parent) {
  if (parent == nullptr || !IsWindow(parent)) return 0;
  if (!TimeZoneKnown()) _putenv("TZ=PST8PDT");
  if (!RegisterPreviewClass(instance)) return 0;

  RECT client;
  GetClientRect(parent, &client);
  HWND preview = CreateWindowExA(0, kPreviewClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                 parent, nullptr, instance, nullptr);
  if (preview == nullptr) return 0;
  SaverWindow = preview;

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  SaverWindow = nullptr;
  UnregisterClassA(kPreviewClassName, instance);
  return static_cast<int>(msg.wParam);
}
