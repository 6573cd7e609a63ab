// The version resource (RT_VERSION, number 1): the fixed file information
// and the string tables of StringFileInfo, one per language and code page
// block such as "080904E4", and the translations of VarFileInfo.
//
// The resource is a tree of nodes, each a length, a value length, a type
// (1 text, 0 binary), a UTF-16 key, its value and its children, every part
// aligned to four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win16.h"

namespace lum::platform {

struct VersionInfo {
  std::uint32_t signature = 0;  // 0xFEEF04BD
  std::uint32_t file_version_ms = 0;
  std::uint32_t file_version_ls = 0;
  std::uint32_t product_version_ms = 0;
  std::uint32_t product_version_ls = 0;
  std::uint32_t file_flags_mask = 0;
  std::uint32_t file_flags = 0;
  std::uint32_t file_os = 0;
  std::uint32_t file_type = 0;
  std::uint32_t file_subtype = 0;

  struct StringTable {
    std::string block;  // language and code page in hexadecimal, "080904E4"
    std::vector<std::pair<std::string, std::string>> values;
  };
  std::vector<StringTable> string_tables;
  // Language (low word) and code page (high word) of each translation.
  std::vector<std::uint32_t> translations;

  // The value of `key` in `block`, both compared ignoring case.
  std::optional<std::string> value(std::string_view block, std::string_view key) const;
};

std::optional<VersionInfo> decode_version_info(std::span<const std::byte> bytes);
std::optional<VersionInfo> load_version_info(HINSTANCE instance);

}  // namespace lum::platform
