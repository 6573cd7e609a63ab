#include "platform/kernel/resources/string_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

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

namespace {

// The strings looked up so far, by module and number, as long as no module
// was registered again: the saver formats its clock line from three of them
// every second, and a lookup walks the module's resources and decodes the
// block each time.
class StringCache {
 public:
  const std::optional<std::string>& find(HINSTANCE instance, UINT id) {
    if (registrations() != registrations_) {
      texts_.clear();
      registrations_ = registrations();
    }
    const auto key = std::make_pair(instance, id);
    auto found = texts_.find(key);
    if (found == texts_.end()) found = texts_.emplace(key, load_string(instance, id)).first;
    return found->second;
  }

 private:
  std::map<std::pair<HINSTANCE, UINT>, std::optional<std::string>> texts_;
  std::uint64_t registrations_ = 0;
};

}  // namespace

}  // namespace lum::platform

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  static lum::platform::StringCache cache;
  const std::optional<std::string>& text = cache.find(instance, id);
  const std::size_t count =
      text ? std::min(text->size(), static_cast<std::size_t>(size - 1)) : 0;
  if (count > 0) std::memcpy(buffer, text->data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
