/*
 * Walks a .res image from header to header and lists its entries in file order. Their data are
 * views into the caller's bytes, which must outlive them.
 */
#include "platform/kernel/resources/res_file.h"

namespace lum::platform {
namespace {

constexpr std::size_t kFixedHeaderTail = 16;  // data version, flags, language, version, characteristics
constexpr std::size_t kSmallestHeader = 8 + 4 + 4 + kFixedHeaderTail;

bool is_marker(const ResEntry& e) {
  return e.data.empty() && e.type.is_number() && *e.type.number == 0 && e.name.is_number() &&
         *e.name.number == 0;
}

}  // namespace

std::vector<ResEntry> parse_res(std::span<const std::byte> bytes) {
  std::vector<ResEntry> entries;
  std::size_t at = 0;
  while (bytes.size() - at >= kSmallestHeader) {
    ByteReader fixed(bytes.subspan(at));
    const std::uint32_t data_size = fixed.u32();
    const std::uint32_t header_size = fixed.u32();
    const std::size_t left = bytes.size() - at;
    // Subtracting header_size from left, once it is known to fit, avoids a sum of two stored sizes
    // that could wrap.
    if (header_size < kSmallestHeader || header_size > left || data_size > left - header_size) break;

    ByteReader header(bytes.subspan(at, header_size));
    header.skip(8);
    ResEntry entry;
    entry.type = read_resource_id(header);
    entry.name = read_resource_id(header);
    header.align(4);
    header.skip(4);  // data version
    entry.memory_flags = header.u16();
    entry.language = header.u16();
    header.skip(8);  // version, characteristics
    if (!header.ok()) break;
    entry.data = bytes.subspan(at + header_size, data_size);
    if (!is_marker(entry)) entries.push_back(std::move(entry));

    std::size_t next = at + header_size + data_size;
    // With at 0, a 32-byte header and 5 data bytes end at 37, so the next entry starts at 40.
    next = (next + 3) & ~static_cast<std::size_t>(3);
    if (next <= at) break;
    at = next;
    // Padding can carry at past the end, where the unsigned subtraction in the loop condition
    // would wrap.
    if (at >= bytes.size()) break;
  }
  return entries;
}

}  // namespace lum::platform
