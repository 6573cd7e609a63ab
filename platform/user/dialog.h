// The dialog manager: dialogs built from templates, their dialog units and
// font, and the default dialog procedure. Modal loops (DialogBox), input
// controls and keyboard navigation build on this.
#pragma once

#include <vector>

#include "platform/kernel/resources/dialog_template.h"
#include "win16.h"

namespace lum::platform::user {

// Pixels per 4 horizontal and 8 vertical dialog units: the average width of
// the dialog font's letters and its height.
struct DialogBaseUnits {
  int x = 8;
  int y = 16;
};

// What a dialog keeps while it lives.
struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;  // the template's font, owned by the dialog
  DialogBaseUnits units;
  HWND focus = nullptr;  // the control that had the focus when the dialog lost it
  LRESULT result = 0;    // EndDialog's value, for the modal loop
  bool ended = false;    // EndDialog was called
  WORD default_id = IDOK;
  bool modal = false;    // run by DialogBox
};

DialogState* dialog_state(HWND dialog);  // none for a window that is no dialog

DialogBaseUnits base_units_of_font(HFONT font);  // nullptr: the system font
RECT dialog_units_to_pixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// Builds the dialog (controls created, WM_INITDIALOG sent, shown when the
// template says WS_VISIBLE); nullptr when the dialog or any control cannot
// be made. The owner's client area is the origin unless DS_ABSALIGN. A
// modal dialog takes the focus that WM_INITDIALOG asks for even while it
// is not yet shown.
HWND create_dialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   bool modal = false);

// The first control after (or before, with `previous`) `from` that has
// WS_TABSTOP and is visible and enabled, going round; nullptr when none.
HWND next_tab_stop(HWND dialog, HWND from, bool previous);

// The controls of the group that `control` belongs to, in the template's
// order: from the nearest control at or before it with WS_GROUP up to the
// next one with WS_GROUP.
std::vector<HWND> group_of(HWND dialog, HWND control);

// Moves the focus to a control of the dialog as the keyboard does: an edit
// field gets all its text selected.
void move_dialog_focus(HWND dialog, HWND to);

// The push button that looks like the default: the focused push button if
// the focus is on one, else the dialog's default button. Called when the
// focus moves on or off a push button and when the default changes.
void show_default_button(HWND dialog, HWND focus);

// DM_SETDEFID, DM_GETDEFID and WM_NEXTDLGCTL of the default dialog handling.
void set_default_id(HWND dialog, WORD id);
LRESULT next_dialog_control(HWND dialog, WPARAM wParam, LPARAM lParam);

}  // namespace lum::platform::user
