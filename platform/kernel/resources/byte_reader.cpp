/*
 * Decodes little-endian numbers and texts from a span, with every read going through take, the one
 * place that checks the length and moves the offset. After a failure reads give zeros and empty
 * spans, so a caller can read a run of fields and test ok() once at the end.
 */
#include "platform/kernel/resources/byte_reader.h"

#include "platform/kernel/text/code_page.h"

namespace lum::platform {

std::span<const std::byte> ByteReader::take(std::size_t count) {
  // The offset never passes the size, so this subtraction cannot wrap, as offset_ + count could
  // for a huge count.
  if (!ok_ || count > bytes_.size() - offset_) {
    ok_ = false;
    return {};
  }
  std::span<const std::byte> out = bytes_.subspan(offset_, count);
  offset_ += count;
  return out;
}

std::uint8_t ByteReader::u8() {
  std::span<const std::byte> b = take(1);
  return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
}

std::uint16_t ByteReader::u16() {
  std::span<const std::byte> b = take(2);
  if (b.empty()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned>(b[0]) | static_cast<unsigned>(b[1]) << 8);
}

std::uint32_t ByteReader::u32() {
  std::span<const std::byte> b = take(4);
  if (b.empty()) return 0;
  std::uint32_t v = 0;
  // Goes from the last byte down: 78 56 34 12 gives 0x12345678.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint32_t>(b[static_cast<std::size_t>(i)]);
  return v;
}

void ByteReader::align(std::size_t boundary) {
  const std::size_t rest = offset_ % boundary;
  if (rest != 0) skip(boundary - rest);
}

std::string ByteReader::utf16_text() {
  std::string out;
  for (;;) {
    const std::uint16_t unit = u16();
    if (!ok_ || unit == 0) return out;
    out.push_back(code_page_byte(unit));
  }
}

ResourceId read_resource_id(ByteReader& reader) {
  ResourceId id;
  const std::uint16_t first = reader.u16();
  if (first == 0xFFFF) {
    id.number = reader.u16();
    return id;
  }
  if (first == 0) return id;
  // The first unit was already taken to look for the marker, so it is put back in front of the
  // rest.
  id.text.push_back(code_page_byte(first));
  id.text += reader.utf16_text();
  return id;
}

}  // namespace lum::platform
