// The platform's own window classes: the dialog class and the controls.
// Each control lives in a file of its own with a register function; the
// dialog manager creates them by class name from the templates.
#pragma once

#include <string_view>

#include "win16.h"

namespace lum::platform::user {

inline constexpr const char* kDialogClass = "#32770";

// WM_CTLCOLOR kinds (high word of lParam).
inline constexpr WORD kCtlColorEdit = 1;
inline constexpr WORD kCtlColorButton = 3;
inline constexpr WORD kCtlColorDialog = 4;
inline constexpr WORD kCtlColorStatic = 6;

// Presses a button as a click would (the keyboard's mnemonics and Enter use
// it): an automatic check box changes its mark, then the parent hears
// BN_CLICKED. The number is one that Windows 3.1 leaves unused.
inline constexpr UINT kButtonClick = 0x00F5;

void register_control_classes();

// One per control file.
void register_dialog_class();
void register_static_class();
void register_button_class();
void register_edit_class();
void register_combo_box_class();
void register_help_class();
void register_system_menu_class();
void reset_help_window();  // between tests

// A brush of a system colour that lives for the run (the platform's own,
// never to be deleted by the caller).
HBRUSH system_color_brush(int color_index);

// Fills `r` with a system colour.
void fill_color(HDC dc, const RECT& r, int color_index);

// A control's font (the system font when it has none of its own) chosen
// into a DC for the life of this value; then the DC's font before.
class FontChoice {
 public:
  FontChoice(HDC dc, HFONT font);
  ~FontChoice();
  FontChoice(const FontChoice&) = delete;
  FontChoice& operator=(const FontChoice&) = delete;

 private:
  HDC dc_;
  HGDIOBJ before_;
};

// The metrics of a control's font (the system font for none).
TEXTMETRIC font_metrics(HFONT font);

// WM_GETTEXT's answer: as much of `text` as a buffer of `size` bytes holds
// with its terminating zero; the count of characters copied.
LRESULT copy_text_out(std::string_view text, WPARAM size, LPARAM buffer);

// The colours a control paints with: asks its parent (WM_CTLCOLOR) and
// falls back to the window colours. Returns the background brush and sets
// the DC's text and background colours.
HBRUSH control_colors(HWND control, HDC dc, WORD kind);

// Tells the parent of a control about `code` (WM_COMMAND: the id in wParam,
// the control and the code in lParam).
void notify_parent(HWND control, WORD code);

// The focus rectangle around a control's text: a dotted line.
void draw_focus_rect(HDC dc, const RECT& r);

// The text of a control with its "&" prefix: the letter after it,
// upper-cased, or 0.
unsigned char mnemonic_of(const char* text);

}  // namespace lum::platform::user
