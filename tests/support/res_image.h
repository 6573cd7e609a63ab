// Resource modules made in the test: a .res image of chosen resources,
// registered as a module of its own, for the code that loads the program's
// resources to meet a missing, changed or damaged one.
#pragma once

#include <strings.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/resources/modules.h"
#include "win16.h"

namespace lum::test {

// .res images made in the test, for modules that lack or replace some of the
// program's resources.
class ResImage {
 public:
  ResImage() { entry(platform::ResourceId{0, ""}, platform::ResourceId{0, ""}, 0, 0, {}); }

  ResImage& entry(const platform::ResourceId& type, const platform::ResourceId& name, std::uint16_t flags,
                  std::uint16_t language, const std::vector<std::byte>& data) {
    std::vector<std::uint8_t> header;
    id(header, type);
    id(header, name);
    while (header.size() % 4) header.push_back(0);
    u32(bytes_, static_cast<std::uint32_t>(data.size()));
    u32(bytes_, static_cast<std::uint32_t>(8 + header.size() + 16));
    bytes_.insert(bytes_.end(), header.begin(), header.end());
    u32(bytes_, 0);         // data version
    u16(bytes_, flags);     // memory flags
    u16(bytes_, language);  // language
    u32(bytes_, 0);         // version
    u32(bytes_, 0);         // characteristics
    for (std::byte b : data) bytes_.push_back(static_cast<std::uint8_t>(b));
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }
  ResImage& entry(const platform::ResEntry& e) {
    return entry(e.type, e.name, e.memory_flags, e.language, std::vector<std::byte>(e.data.begin(), e.data.end()));
  }
  // A resource of a numbered type (RT_xxx) named by text.
  ResImage& entry(int type, const std::string& name, const std::vector<std::byte>& data) {
    return entry(platform::ResourceId{static_cast<std::uint16_t>(type), ""}, text_id(name), 0x30, 0x409, data);
  }
  // A resource of a type named by text.
  ResImage& entry(const std::string& type, const std::string& name, const std::vector<std::byte>& data) {
    return entry(text_id(type), text_id(name), 0x30, 0x409, data);
  }
  // A block of sixteen strings (block n holds strings 16 (n - 1) to 16 n - 1).
  ResImage& strings(int block, const std::vector<std::string>& texts) {
    std::vector<std::uint8_t> raw;
    for (int i = 0; i < 16; ++i) {
      const std::string text = i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)] : "";
      u16(raw, static_cast<std::uint16_t>(text.size()));
      for (unsigned char c : text) u16(raw, c);
    }
    std::vector<std::byte> data(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) data[i] = static_cast<std::byte>(raw[i]);
    return entry(platform::ResourceId{6, ""}, platform::ResourceId{static_cast<std::uint16_t>(block), ""}, 0x1030,
                 0x409, data);
  }

  // Registers the image as module `name` and returns its instance.
  HINSTANCE register_as(const std::string& name) const {
    std::vector<std::byte> out(bytes_.size());
    for (std::size_t i = 0; i < bytes_.size(); ++i) out[i] = static_cast<std::byte>(bytes_[i]);
    return platform::register_module_resources(name, out);
  }

 private:
  static platform::ResourceId text_id(const std::string& text) {
    platform::ResourceId r;
    for (char c : text) r.text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
  }
  static void u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    u16(out, static_cast<std::uint16_t>(v));
    u16(out, static_cast<std::uint16_t>(v >> 16));
  }
  static void id(std::vector<std::uint8_t>& out, const platform::ResourceId& r) {
    if (r.is_number()) {
      u16(out, 0xFFFF);
      u16(out, *r.number);
    } else {
      for (char c : r.text) u16(out, static_cast<unsigned char>(c));
      u16(out, 0);
    }
  }

  std::vector<std::uint8_t> bytes_;
};

// The program's resources but those of `type` named `name` (a text name,
// compared ignoring case), as module `module`.
inline HINSTANCE ProgramWithout(const std::string& module, std::uint16_t type, const std::string& name) {
  ResImage image;
  for (const platform::ResEntry& e : platform::module_entries(platform::program_instance())) {
    const bool dropped = e.type.is_number() && *e.type.number == type && !e.name.is_number() &&
                         strcasecmp(e.name.text.c_str(), name.c_str()) == 0;
    if (!dropped) image.entry(e);
  }
  return image.register_as(module);
}

}  // namespace lum::test
