/*
 * Decodes a dialog resource front to back into a DialogTemplate that owns copies of its texts and
 * data. The header's second word decides between the plain and the extended layout, and that
 * choice then governs the header, the font fields and the items. The fields have no lengths or
 * offsets of their own, so each must be read in stored order or all later ones shift. Failure is
 * left to collect in the reader and is tested after the header and after each item.
 */
#include "platform/kernel/resources/dialog_template.h"

#include <array>

#include "platform/kernel/resources/modules.h"
#include "platform/kernel/text/code_page.h"

namespace lum::platform {
namespace {

constexpr std::uint32_t kSetFont = 0x40;  // DS_SETFONT
constexpr std::uint16_t kExtendedSignature = 0xFFFF;

constexpr std::array<const char*, 6> kPredefinedClasses = {"Button",    "Edit",    "Static",
                                                           "ListBox",   "ScrollBar", "ComboBox"};

void read_class(ByteReader& reader, DialogItemTemplate& item) {
  ResourceId id = read_resource_id(reader);
  if (id.is_number()) {
    item.class_number = *id.number;
    // Unsigned arithmetic makes numbers below 0x80 wrap to huge indexes, so one comparison refuses
    // both ends: 0x82 gives index 2, "Static", while 0x7F and 0x86 leave class_name empty.
    const unsigned index = *id.number - 0x80u;
    if (index < kPredefinedClasses.size()) item.class_name = kPredefinedClasses[index];
    return;
  }
  // A predefined class given by name (the resource compiler may store
  // "STATIC" for "Static") reads the same as by number.
  for (std::size_t i = 0; i < kPredefinedClasses.size(); ++i) {
    if (equal_ignoring_case(id.text, kPredefinedClasses[i])) {
      item.class_number = static_cast<std::uint16_t>(0x80 + i);
      item.class_name = kPredefinedClasses[i];
      return;
    }
  }
  item.class_name = std::move(id.text);
}

void read_creation_data(ByteReader& reader, DialogItemTemplate& item) {
  // The size word counts only the bytes after it; 0 leaves the data empty.
  const std::uint16_t size = reader.u16();
  const std::span<const std::byte> data = reader.take(size);
  item.creation_data.assign(data.begin(), data.end());
}

void read_geometry(ByteReader& reader, std::int16_t& x, std::int16_t& y, std::int16_t& cx,
                   std::int16_t& cy) {
  x = reader.s16();
  y = reader.s16();
  cx = reader.s16();
  cy = reader.s16();
}

DialogItemTemplate read_item(ByteReader& reader) {
  DialogItemTemplate item;
  // Texts and creation data may end at any offset, but each item starts on a multiple of 4 from
  // the start of the template: after an end at 50, the next begins at 52.
  reader.align(4);
  item.style = reader.u32();
  item.ex_style = reader.u32();
  read_geometry(reader, item.x, item.y, item.cx, item.cy);
  item.id = reader.u16();
  read_class(reader, item);
  item.text = read_resource_id(reader);
  read_creation_data(reader, item);
  return item;
}

DialogItemTemplate read_extended_item(ByteReader& reader) {
  DialogItemTemplate item;
  reader.align(4);
  // Unlike the plain item, this one starts with a help id, has the extended style before the
  // style, and stores a 32-bit control id.
  item.help_id = reader.u32();
  item.ex_style = reader.u32();
  item.style = reader.u32();
  read_geometry(reader, item.x, item.y, item.cx, item.cy);
  item.id = reader.u32();
  read_class(reader, item);
  item.text = read_resource_id(reader);
  read_creation_data(reader, item);
  return item;
}

}  // namespace

std::optional<DialogTemplate> decode_dialog_template(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  DialogTemplate t;
  // A second reader looks ahead so that the main one still stands at the start. In the plain form
  // the word it tests is the upper half of the style.
  ByteReader probe(bytes);
  probe.skip(2);
  t.extended = probe.u16() == kExtendedSignature && probe.ok();
  if (t.extended) {
    reader.skip(4);  // version and signature
    t.help_id = reader.u32();
    t.ex_style = reader.u32();
    t.style = reader.u32();
  } else {
    t.style = reader.u32();
    t.ex_style = reader.u32();
  }
  const std::uint16_t count = reader.u16();
  read_geometry(reader, t.x, t.y, t.cx, t.cy);
  t.menu = read_resource_id(reader);
  t.window_class = read_resource_id(reader);
  t.caption = reader.utf16_text();
  // The font fields are stored only when this bit is set; reading them without it would eat into
  // the items.
  if (t.style & kSetFont) {
    t.has_font = true;
    t.point_size = reader.u16();
    if (t.extended) {
      t.weight = reader.u16();
      t.italic = reader.u8() != 0;
      t.charset = reader.u8();
    }
    t.font_name = reader.utf16_text();
  }
  if (!reader.ok()) return std::nullopt;
  // Each item takes at least 18 bytes, so a count that cannot fit is refused
  // before any memory is set aside for it.
  if (count > reader.remaining() / 18 + 1) return std::nullopt;
  // The check above is loose, as 40 bytes left let a count of 3 through (40 / 18 + 1), so the loop
  // still has to test the reader after each item.
  t.items.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    t.items.push_back(t.extended ? read_extended_item(reader) : read_item(reader));
    if (!reader.ok()) return std::nullopt;
  }
  return t;
}

std::optional<DialogTemplate> load_dialog_template(HINSTANCE instance, LPCSTR name) {
  const std::optional<std::span<const std::byte>> bytes = resource_bytes(instance, name, RT_DIALOG);
  if (!bytes) return std::nullopt;
  return decode_dialog_template(*bytes);
}

}  // namespace lum::platform
