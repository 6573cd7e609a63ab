// A profile file held as its lines, each kept byte for byte with its own
// line ending, so that a change rewrites only the line it touches.
//
// Reading rules: a line whose first non-blank byte is "[" opens a section,
// named by the text up to "]" (or the line's end), blanks trimmed; a line
// starting with ";" is a comment; a line with "=" is a key (the text before
// it) and its value (the text after it), both trimmed of blanks (space, tab,
// CR); any other line, and every line before the first section, is kept but
// means nothing. A NUL byte ends what a line means; the bytes from it on are
// kept, also when the value of a key before it is changed (the new value
// then stands before the NUL). Names are compared ignoring case (code page 1252); of duplicate
// sections and keys, the first counts. A UTF-8 byte-order mark at the start
// (a modern editor's) is not part of the first line, and is kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lum::platform {

class IniDocument {
 public:
  static IniDocument parse(std::string_view bytes);

  // The whole file as it now stands.
  std::string text() const;

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // Names in file order, the first of duplicates only.
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<std::string> sections() const;

  // Sets the key's value: in place when the key exists (the text up to the
  // value is kept, the old value replaced), otherwise as a new line after the
  // last non-blank line of the section, the section being appended at the
  // end when it does not exist. False, and nothing changed, when a name or
  // the value could not be written back as given (a line break anywhere, "="
  // or a leading "[" or ";" in the key, "]" in the section, an empty name).
  bool set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key's line; nothing when it does not exist.
  void remove_key(std::string_view section, std::string_view key);
  // Removes the section's header and every line up to the next section.
  void remove_section(std::string_view section);

  static bool valid_section_name(std::string_view section);
  static bool valid_key_name(std::string_view key);
  static bool valid_value(std::string_view value);

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    std::string content;  // without the line ending
    std::string ending;   // "\n", "\r\n" or "" for a last line without one
    Kind kind = Kind::kOther;
    std::string name;            // section or key, trimmed
    std::size_t value_start = 0;  // key lines: where the value begins in content
    std::size_t value_end = 0;
  };

  static Line classify(std::string content, std::string ending);
  std::optional<std::size_t> find_section(std::string_view section) const;
  std::size_t section_end(std::size_t header) const;
  std::optional<std::size_t> find_key(std::size_t header, std::string_view key) const;
  std::string new_line_ending() const;
  void insert_line(std::size_t at, std::string content);

  std::vector<Line> lines_;
  bool byte_order_mark_ = false;
};

}  // namespace lum::platform
