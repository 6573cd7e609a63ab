/*
 * Cuts a profile into lines, notes what each one means, and answers lookups and edits by scanning
 * those notes. parse has classify record each line's kind, name and value range; value goes
 * through find_section and find_key to reach them, and text joins contents and endings back
 * together. Edits replace, insert or erase whole lines, and new content passes through classify
 * again so that the notes match it. Sections and keys are passed around as indexes into lines_, so
 * an insertion or removal ahead of one makes it stale.
 */
#include "platform/kernel/profile/ini_document.h"

#include "platform/kernel/text/code_page.h"

namespace lum::platform {
namespace {

// CR counts because one may stay in the content: "x=1\r\r\n" loses only its last CR to the ending,
// and the value still reads as "1".
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The result is a view into the argument's own bytes and must not outlive them; text of nothing
// but blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// NUL is refused along with the line breaks, since classify takes no meaning from anything after
// it.
bool has_line_break(std::string_view s) {
  return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos ||
         s.find('\0') != std::string_view::npos;
}

bool is_blank_line(std::string_view content) { return trimmed(content).empty(); }

}  // namespace

IniDocument::Line IniDocument::classify(std::string content, std::string ending) {
  Line line;
  line.content = std::move(content);
  line.ending = std::move(ending);
  // Starts at the content's first byte, untrimmed, so offsets found in it are valid in content
  // too. Without a NUL, find gives npos and the whole line is taken.
  const std::string_view meaning =
      std::string_view(line.content).substr(0, line.content.find('\0'));
  const std::string_view body = trimmed(meaning);
  if (body.empty() || body.front() == ';') return line;
  if (body.front() == '[') {
    std::string_view name = body.substr(1);
    // A missing "]" gives npos, which keeps the rest of the line as the name.
    name = name.substr(0, name.find(']'));
    line.kind = Kind::kSection;
    line.name = std::string(trimmed(name));
    return line;
  }
  const std::size_t equals = meaning.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view key = trimmed(meaning.substr(0, equals));
  // A line such as "=5" names no key and stays kOther, kept but never found.
  if (key.empty()) return line;
  line.kind = Kind::kKey;
  line.name = std::string(key);
  std::size_t start = equals + 1;
  while (start < meaning.size() && is_blank(meaning[start])) ++start;
  std::size_t end = meaning.size();
  while (end > start && is_blank(meaning[end - 1])) --end;
  // For "Size = 12 " the "=" is at 5, so the range is 7 to 9, end excluded. With nothing after the
  // "=", both ends meet and the value is empty.
  line.value_start = start;
  line.value_end = end;
  return line;
}

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would hide a "[" at the start of the first line, and that section
  // would not be found.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    doc.byte_order_mark_ = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    // Reached only when bytes remain after the last LF; a file ending in LF gets no extra empty
    // line, so text gives back the same bytes.
    if (lf == std::string_view::npos) {
      doc.lines_.push_back(classify(std::string(bytes), ""));
      break;
    }
    const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
    const std::size_t content_length = crlf ? lf - 1 : lf;
    doc.lines_.push_back(classify(std::string(bytes.substr(0, content_length)), crlf ? "\r\n" : "\n"));
    bytes.remove_prefix(lf + 1);
  }
  return doc;
}

std::string IniDocument::text() const {
  std::string out = byte_order_mark_ ? "\xEF\xBB\xBF" : "";
  for (const Line& line : lines_) {
    out += line.content;
    out += line.ending;
  }
  return out;
}

std::optional<std::size_t> IniDocument::find_section(std::string_view section) const {
  const std::string_view wanted = trimmed(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && equal_ignoring_case(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

// One past the section's last line: the next header's index, or lines_.size() for the last
// section.
std::size_t IniDocument::section_end(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::kSection) ++i;
  return i;
}

std::optional<std::size_t> IniDocument::find_key(std::size_t header, std::string_view key) const {
  const std::string_view wanted = trimmed(key);
  const std::size_t end = section_end(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kKey && equal_ignoring_case(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

// A key with nothing after its "=" gives an empty string, which is distinct from the nullopt of a
// missing section or key.
std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  const std::optional<std::size_t> header = find_section(section);
  if (!header) return std::nullopt;
  const std::optional<std::size_t> line = find_key(*header, key);
  if (!line) return std::nullopt;
  const Line& l = lines_[*line];
  return l.content.substr(l.value_start, l.value_end - l.value_start);
}

// Looks only in the first section of that name, as value does, so each name listed can be looked
// up.
std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> names;
  const std::optional<std::size_t> header = find_section(section);
  if (!header) return names;
  const std::size_t end = section_end(*header);
  for (std::size_t i = *header + 1; i < end; ++i) {
    if (lines_[i].kind != Kind::kKey) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || equal_ignoring_case(n, lines_[i].name);
    if (!seen) names.push_back(lines_[i].name);
  }
  return names;
}

std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || equal_ignoring_case(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

bool IniDocument::valid_section_name(std::string_view section) {
  return !trimmed(section).empty() && !has_line_break(section) &&
         section.find(']') == std::string_view::npos;
}

// Breaks are sought in the untrimmed key, because trimming would silently drop a CR at either end.
bool IniDocument::valid_key_name(std::string_view key) {
  const std::string_view k = trimmed(key);
  return !k.empty() && !has_line_break(key) && key.find('=') == std::string_view::npos &&
         k.front() != '[' && k.front() != ';';
}

bool IniDocument::valid_value(std::string_view value) { return !has_line_break(value); }

// The first ending found stands for the whole file, so lines added to a CRLF file end in CRLF.
std::string IniDocument::new_line_ending() const {
  for (const Line& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\n";
}

// The content must hold no line break, or one Line would be read back as several; set checks its
// arguments for this beforehand.
void IniDocument::insert_line(std::size_t at, std::string content) {
  const std::string ending = new_line_ending();
  // The line before may be the file's last, without an ending of its own.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = ending;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), classify(std::move(content), ending));
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  // Checked before the first edit, so a refusal leaves no half-made section behind.
  if (!valid_section_name(section) || !valid_key_name(key) || !valid_value(value)) return false;
  std::optional<std::size_t> header = find_section(section);
  if (!header) {
    // A blank line parts the new section from what precedes it, unless the file is empty or
    // already ends in one.
    if (!lines_.empty() && !is_blank_line(lines_.back().content)) insert_line(lines_.size(), "");
    insert_line(lines_.size(), "[" + std::string(trimmed(section)) + "]");
    // Taken after the insertions, as one or two lines may have been added.
    header = lines_.size() - 1;
  }
  if (const std::optional<std::size_t> found = find_key(*header, key)) {
    Line& line = lines_[*found];
    const std::size_t nul = line.content.find('\0');
    const std::string after_nul = nul == std::string::npos ? "" : line.content.substr(nul);
    // Keeps the key and its spacing as written: setting "Size = 12 " to 300 gives "Size = 300",
    // the blanks after the old value going with it. Classifying again moves value_end to fit the
    // new length.
    line = classify(line.content.substr(0, line.value_start) + std::string(value) + after_nul, line.ending);
    return true;
  }
  // Starting at the header puts the key directly below it when the section has no other text. With
  // the header at 0, a key at 1, a blank at 2 and the next header at 3, the new line goes in at 2,
  // and the blank still parts the sections.
  std::size_t after = *header;
  const std::size_t end = section_end(*header);
  for (std::size_t i = *header + 1; i < end; ++i) {
    if (!is_blank_line(lines_[i].content)) after = i;
  }
  insert_line(after + 1, std::string(trimmed(key)) + "=" + std::string(value));
  return true;
}

// Erases the first match alone; a later duplicate in the section is then the one that value finds.
void IniDocument::remove_key(std::string_view section, std::string_view key) {
  const std::optional<std::size_t> header = find_section(section);
  if (!header) return;
  if (const std::optional<std::size_t> line = find_key(*header, key)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  }
}

void IniDocument::remove_section(std::string_view section) {
  const std::optional<std::size_t> header = find_section(section);
  if (!header) return;
  const std::size_t end = section_end(*header);
  // The end is excluded, so the next section's header stays; comments and blank lines in between
  // go with the section.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
               lines_.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace lum::platform
