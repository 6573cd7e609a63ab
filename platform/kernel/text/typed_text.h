// Typed text from a desktop's keyboard (UTF-8) as the platform's keys carry
// it: a code page 1252 byte for each character the code page has, and the
// character itself for one it lacks, so that an edit field can refuse it
// aloud instead of losing it without a word.
#pragma once

#include <string_view>
#include <vector>

namespace lum::platform {

struct TypedCharacter {
  unsigned char byte = 0;  // the character's byte, or 0 when the code page lacks it
  char32_t foreign = 0;    // then the character
};

// Control characters and malformed bytes are left out.
std::vector<TypedCharacter> typed_characters(std::string_view utf8);

}  // namespace lum::platform
