// Texts as JSON strings, valid UTF-8 whatever their bytes.
#pragma once

#include <string>
#include <string_view>

namespace lum::snapshot {

// A text of the program, in code page 1252 ("\x80" is "€").
std::string json_string(std::string_view code_page_text);

// A file name as the command line gave it: kept when it is UTF-8, read as
// code page 1252 when it is not.
std::string json_file_name(std::string_view name);

}  // namespace lum::snapshot
