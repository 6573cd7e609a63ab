// Decoding of dialog templates as the resource compiler stores them (the
// DLGTEMPLATE layout and its extended form), every read checked against
// the end of the resource.
#include "platform/user/dialog_template.h"

#include <cstddef>
#include <span>

#include "platform/kernel/resources/modules.h"
#include "platform/user/dialog.h"

namespace lum::platform::user {

namespace {

// Decodes the bytes of a dialog resource, in plain or extended form, into a DialogTemplate.
// decode_dialog_template reads the header and then has read_item take each control, all through
// one Reader whose position moves forward, so fields must be read in stored order, even those that
// are not kept. A read past the end sets a lasting failure flag and yields 0, which lets callers
// read on without checks and test ok() before they use the result.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }

  std::uint16_t word() {
    if (pos_ + 2 > bytes_.size()) return fail();
    const auto v = static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes_[pos_]) |
                                              (std::to_integer<unsigned>(bytes_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
  }
  std::uint32_t dword() {
    // Two statements fix the order of the reads: the low word is stored first.
    const std::uint32_t lo = word();
    const std::uint32_t hi = word();
    return lo | (hi << 16);
  }
  std::int16_t signed_word() { return static_cast<std::int16_t>(word()); }
  std::uint8_t byte() {
    if (pos_ + 1 > bytes_.size()) return static_cast<std::uint8_t>(fail());
    return std::to_integer<std::uint8_t>(bytes_[pos_++]);
  }
  // Controls start on 4-byte boundaries counted from the start of the resource: position 18
  // becomes 20, and 20 stays.
  void align4() { pos_ = (pos_ + 3) & ~static_cast<std::size_t>(3); }
  void skip(std::size_t n) {
    if (pos_ + n > bytes_.size()) {
      fail();
      return;
    }
    pos_ += n;
  }

  // A UTF-16 text up to its terminator, as code page 1252 (characters
  // outside it read as '?').
  std::string text() {
    std::string out;
    for (;;) {
      const std::uint16_t c = word();
      if (!ok_ || c == 0) break;
      out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    return out;
  }

  // A name or a number (0xFFFF then the number); none for an empty field.
  void name_or_number(std::string& name, std::optional<WORD>& number) {
    const std::uint16_t first = word();
    if (!ok_ || first == 0) return;
    if (first == 0xFFFF) {
      number = word();
      return;
    }
    // The word already read is the first character of the name, so it is put in front of the rest.
    std::string out(1, first < 0x100 ? static_cast<char>(first) : '?');
    out += text();
    name = out;
  }

 private:
  std::uint16_t fail() {
    ok_ = false;
    // Moving to the end makes later reads fail too, so text() and the item loop stop early.
    pos_ = bytes_.size();
    return 0;
  }
  std::span<const std::byte> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

void read_item(Reader& r, bool extended, DialogItemTemplate& item) {
  r.align4();
  if (extended) {
    r.dword();  // help id
    item.ex_style = r.dword();
    item.style = r.dword();
  } else {
    // The plain form stores the style before the extended style, the reverse of the extended form.
    item.style = r.dword();
    item.ex_style = r.dword();
  }
  item.x = r.signed_word();
  item.y = r.signed_word();
  item.cx = r.signed_word();
  item.cy = r.signed_word();
  item.id = extended ? static_cast<WORD>(r.dword()) : r.word();
  std::optional<WORD> class_number;
  r.name_or_number(item.class_name, class_number);
  if (class_number) item.class_atom = *class_number;
  r.name_or_number(item.text, item.text_number);
  const std::uint16_t extra = r.word();
  // The creation data has to be stepped over, or the next control would be read from its middle.
  r.skip(extra);
}

}  // namespace

std::string item_class_name(const DialogItemTemplate& item) {
  switch (item.class_atom) {
    case 0x80: return "button";
    case 0x81: return "edit";
    case 0x82: return "static";
    case 0x83: return "listbox";
    case 0x84: return "scrollbar";
    case 0x85: return "combobox";
    default: return item.class_name;
  }
}

std::optional<DialogTemplate> decode_dialog_template(std::span<const std::byte> bytes) {
  Reader r(bytes);
  DialogTemplate t;
  const std::uint16_t version = r.word();
  const std::uint16_t signature = r.word();
  // The plain form has no version field and begins with its style, so these two words are joined
  // back below: 0x0080 and 0x80C8 make the style 0x80C80080.
  const bool extended = version == 1 && signature == 0xFFFF;
  std::uint16_t count = 0;
  if (extended) {
    r.dword();  // help id
    t.ex_style = r.dword();
    t.style = r.dword();
  } else {
    t.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
    t.ex_style = r.dword();
  }
  count = r.word();
  t.x = r.signed_word();
  t.y = r.signed_word();
  t.cx = r.signed_word();
  t.cy = r.signed_word();
  std::string menu;
  std::optional<WORD> menu_number, class_number;
  // The menu has no field in DialogTemplate but is read to reach the class and caption. A class
  // given by number leaves class_name empty, which stands for the platform's dialog class.
  r.name_or_number(menu, menu_number);
  r.name_or_number(t.class_name, class_number);
  t.caption = r.text();
  if ((t.style & DS_SETFONT) != 0) {
    t.point_size = r.word();
    if (extended) {
      r.word();  // weight
      r.byte();  // italic
      r.byte();  // character set
    }
    t.face_name = r.text();
  }
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    DialogItemTemplate item;
    read_item(r, extended, item);
    if (r.ok()) t.items.push_back(std::move(item));
  }
  // A template cut short is refused whole, even if some controls were read completely.
  if (!r.ok()) return std::nullopt;
  return t;
}

std::optional<DialogTemplate> load_dialog_template(HINSTANCE instance, LPCSTR name) {
  const auto bytes = resource_bytes(instance, name, RT_DIALOG);
  if (!bytes) return std::nullopt;
  return decode_dialog_template(*bytes);
}

}  // namespace lum::platform::user
