// A bounded little-endian reader over resource bytes. Every read checks the
// remaining length first; a read past the end fails and leaves the reader
// failed, so a truncated or corrupt resource is reported, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lum::platform {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::int16_t s16() { return static_cast<std::int16_t>(u16()); }

  // The next `count` bytes, or an empty span (and failure) when fewer remain.
  std::span<const std::byte> take(std::size_t count);
  void skip(std::size_t count) { take(count); }
  // Moves on to the next multiple of `boundary` from the start of the bytes.
  void align(std::size_t boundary);

  // A zero-terminated UTF-16 text, converted to code page 1252.
  std::string utf16_text();

  void fail() { ok_ = false; }

 private:
  std::span<const std::byte> bytes_;
  std::size_t offset_ = 0;
  bool ok_ = true;
};

// A name or type in a .res entry or a dialog template: a number (the
// 0xFFFF marker and a word) or a text.
struct ResourceId {
  std::optional<std::uint16_t> number;
  std::string text;  // when not a number

  bool is_number() const { return number.has_value(); }
  bool operator==(const ResourceId&) const = default;
};

// Reads a number-or-text field; the text form ends at its zero unit.
ResourceId read_resource_id(ByteReader& reader);

}  // namespace lum::platform
