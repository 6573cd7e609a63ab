/*
 * Builds quoted JSON strings from byte text. Program text is converted from code page 1252 first,
 * whereas a file name is checked and converted only if it is not UTF-8 already. Both end in
 * escaped, which expects UTF-8 and adds the quotes.
 */
#include "tools/lumsnap/json_text.h"

#include <cstdio>

#include "platform/kernel/text/code_page.h"

namespace lum::snapshot {
namespace {

// Escapes what JSON requires of UTF-8 text.
std::string escaped(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool is_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so they get length 0 like stray
    // continuation bytes.
    const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : (lead & 0xF0) == 0xE0 ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) return false;
    // The mask keeps the lead byte's payload: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    if ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) {
      return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace

std::string json_string(std::string_view code_page_text) { return escaped(platform::utf8_of(code_page_text)); }

std::string json_file_name(std::string_view name) {
  return is_utf8(name) ? escaped(name) : json_string(name);
}

}  // namespace lum::snapshot
