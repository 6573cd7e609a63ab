/*
 * Finds a string by its number: the upper bits choose a block, the low four bits the place within
 * it, and the text comes back as code page 1252 bytes.
 */
#include "platform/kernel/resources/string_table.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/resources/byte_reader.h"
#include "platform/kernel/resources/modules.h"
#include "platform/kernel/text/code_page.h"

namespace lum::platform {

std::optional<std::string> string_in_block(std::span<const std::byte> block, unsigned index) {
  ByteReader reader(block);
  // A block has no index, so reaching a string means stepping over the count and units of each one
  // before it.
  for (unsigned i = 0; i < index; ++i) reader.skip(std::size_t{reader.u16()} * 2);
  const std::uint16_t length = reader.u16();
  if (!reader.ok() || std::size_t{length} * 2 > reader.remaining()) return std::nullopt;
  std::string text;
  text.reserve(length);
  for (std::uint16_t i = 0; i < length; ++i) text.push_back(code_page_byte(reader.u16()));
  if (!reader.ok()) return std::nullopt;
  return text;
}

std::optional<std::string> load_string(HINSTANCE instance, UINT id) {
  if (id > 0xFFFF) return std::nullopt;
  // String 37 is in block (37 >> 4) + 1 = 3, at index 37 & 15 = 5.
  const std::optional<std::span<const std::byte>> block =
      resource_bytes(instance, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
  if (!block) return std::nullopt;
  std::optional<std::string> text = string_in_block(*block, id & 15);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

}  // namespace lum::platform

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::optional<std::string> text = lum::platform::load_string(instance, id);
  // One byte is kept for the terminator: "Harbour" with size 5 gives "Harb" and returns 4. A
  // missing string gives an empty buffer and 0.
  const std::size_t count =
      text ? std::min(text->size(), static_cast<std::size_t>(size - 1)) : 0;
  if (count > 0) std::memcpy(buffer, text->data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
