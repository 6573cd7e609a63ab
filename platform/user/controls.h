// The platform's own window classes: the dialog class and the controls.
// Each control lives in a file of its own with a register function; the
// dialog manager creates them by class name from the templates.
#pragma once

#include "win16.h"

namespace lum::platform::user {

inline constexpr const char* kDialogClass = "#32770";

// WM_CTLCOLOR kinds (high word of lParam).
inline constexpr WORD kCtlColorStatic = 6;
inline constexpr WORD kCtlColorDialog = 4;

void register_control_classes();

// One per control file.
void register_dialog_class();
void register_static_class();

// A brush of a system colour that lives for the run (the platform's own,
// never to be deleted by the caller).
HBRUSH system_color_brush(int color_index);

// The colours a control paints with: asks its parent (WM_CTLCOLOR) and
// falls back to the window colours. Returns the background brush and sets
// the DC's text and background colours.
HBRUSH control_colors(HWND control, HDC dc, WORD kind);

}  // namespace lum::platform::user
