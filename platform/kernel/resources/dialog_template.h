// Dialog templates decoded from RT_DIALOG resources, for the dialog manager.
//
// Both forms that the resource compiler writes are read: DIALOG (the
// DLGTEMPLATE header and DLGITEMTEMPLATE items) and DIALOGEX (the extended
// header with help ids, font weight and italic flag). Texts come back in code
// page 1252; coordinates are dialog units as in the script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/kernel/resources/byte_reader.h"
#include "win16.h"

namespace lum::platform {

struct DialogItemTemplate {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::uint32_t help_id = 0;  // extended templates only
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  // The control id as the template stores it: 16 bits in DIALOG (so -1 is
  // 0xFFFF), 32 in DIALOGEX.
  std::uint32_t id = 0;
  // The window class: a text, or for the predefined classes its name
  // ("Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox") from the
  // number 0x80 to 0x85; class_number keeps the number, and is set too when
  // a predefined class is given by name in any case.
  std::string class_name;
  std::optional<std::uint16_t> class_number;
  // The window text, or a resource number (an icon's name, say).
  ResourceId text;
  std::vector<std::byte> creation_data;

  // The id as the 16-bit control number the program compares with.
  std::int16_t control_id() const { return static_cast<std::int16_t>(id & 0xFFFF); }
};

struct DialogTemplate {
  bool extended = false;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::uint32_t help_id = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  ResourceId menu;          // empty text: none
  ResourceId window_class;  // empty text: the dialog class
  std::string caption;
  // Present when the style has DS_SETFONT (0x40).
  bool has_font = false;
  std::uint16_t point_size = 0;
  std::uint16_t weight = 0;  // extended templates only; 0 otherwise
  bool italic = false;
  std::uint8_t charset = 0;
  std::string font_name;
  std::vector<DialogItemTemplate> items;
};

// The template in `bytes`, or none when it is truncated or malformed (no
// field is read past the end).
std::optional<DialogTemplate> decode_dialog_template(std::span<const std::byte> bytes);

// Finds and decodes dialog `name` (MAKEINTRESOURCE number or text) of the
// module; none when it is missing or malformed.
std::optional<DialogTemplate> load_dialog_template(HINSTANCE instance, LPCSTR name);

}  // namespace lum::platform
