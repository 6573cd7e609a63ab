// A dialog template as the dialog manager uses it: the dialog's own style,
// place and size in dialog units, its caption and font, and its controls
// in template order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16.h"

namespace lum::platform::user {

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  WORD id = 0;
  // The control's class: a predefined class number (0x80 button, 0x81
  // edit, 0x82 static, 0x83 list box, 0x84 scroll bar, 0x85 combo box) or
  // a class name.
  WORD class_atom = 0;
  std::string class_name;
  std::string text;                 // the window text
  std::optional<WORD> text_number;  // a resource number in place of text (icons)
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string class_name;  // empty: the platform's dialog class
  std::string caption;
  int point_size = 0;     // with DS_SETFONT
  std::string face_name;  // with DS_SETFONT
  std::vector<DialogItemTemplate> items;
};

// A template as stored in a dialog resource; none when it is cut short.
std::optional<DialogTemplate> decode_dialog_template(std::span<const std::byte> bytes);

// The class name a template's control asks for.
std::string item_class_name(const DialogItemTemplate& item);

}  // namespace lum::platform::user
