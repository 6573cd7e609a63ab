#include "platform/kernel/text/typed_text.h"

#include "platform/kernel/text/code_page.h"

namespace lum::platform {

std::vector<TypedCharacter> typed_characters(std::string_view utf8) {
  std::vector<TypedCharacter> typed;
  for (const char32_t c : characters_of_utf8(utf8)) {
    // Keys that edit (Enter, Backspace, Tab) come as keys, not as text.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
    if (const auto byte = code_page_byte_of(c)) {
      typed.push_back({*byte, 0});
    } else {
      typed.push_back({0, c});
    }
  }
  return typed;
}

}  // namespace lum::platform
