/*
 * Decodes a version resource into a VersionInfo by walking down its tree. decode_version_info
 * reads the root node, takes the fixed numbers from its value and hands each child with a known
 * key to the reader for its kind, which goes further down with read_children.
 */
#include "platform/kernel/resources/version_info.h"

#include <algorithm>

#include "platform/kernel/resources/byte_reader.h"
#include "platform/kernel/resources/modules.h"
#include "platform/kernel/text/code_page.h"

namespace lum::platform {
namespace {

// The key is the node's own text, but value and children are views into the bytes given to
// read_node and must not outlive them.
struct Node {
  std::string key;
  std::uint16_t type = 0;
  std::span<const std::byte> value;
  std::span<const std::byte> children;
};

constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

// The node at the start of `bytes`, and the bytes after it.
std::optional<std::pair<Node, std::span<const std::byte>>> read_node(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  const std::uint16_t length = reader.u16();
  const std::uint16_t value_length = reader.u16();
  Node node;
  node.type = reader.u16();
  // The length covers the whole node, header and children included; 6 is the size of the three
  // 16-bit fields just read.
  if (!reader.ok() || length < 6 || length > bytes.size()) return std::nullopt;
  ByteReader inside(bytes.first(length));
  inside.skip(6);
  node.key = inside.utf16_text();
  if (!inside.ok()) return std::nullopt;
  // Offsets are rounded up from the node's start, so a key ending at 30 puts the value at 32. The
  // cap keeps a node without a value, whose length may stop before the padding, within its bounds.
  const std::size_t value_start = std::min<std::size_t>(align4(inside.offset()), length);
  // Text values count UTF-16 units; compilers differ in whether that is
  // characters or bytes, so a value that would overrun its node is cut.
  const std::size_t value_bytes = node.type == 1 ? std::size_t{value_length} * 2 : value_length;
  const std::size_t value_end = std::min<std::size_t>(value_start + value_bytes, length);
  node.value = bytes.subspan(value_start, value_end - value_start);
  const std::size_t children_start = std::min<std::size_t>(align4(value_end), length);
  node.children = bytes.subspan(children_start, length - children_start);
  // The length may leave out the padding after the node, and the last sibling may lack it, hence
  // the cap. As length is at least 6, the rest is shorter than bytes, which lets read_children
  // end.
  const std::size_t next = std::min(align4(length), bytes.size());
  return std::make_pair(std::move(node), bytes.subspan(next));
}

std::vector<Node> read_children(std::span<const std::byte> bytes) {
  std::vector<Node> nodes;
  while (bytes.size() >= 6) {
    auto read = read_node(bytes);
    if (!read) break;
    nodes.push_back(std::move(read->first));
    bytes = read->second;
  }
  return nodes;
}

// Stops at the first zero unit, so the terminator and whatever follows it in the value stay out of
// the text.
std::string text_value(std::span<const std::byte> value) {
  ByteReader reader(value);
  std::string text;
  while (reader.remaining() >= 2) {
    const std::uint16_t unit = reader.u16();
    if (unit == 0) break;
    text.push_back(code_page_byte(unit));
  }
  return text;
}

void read_fixed(std::span<const std::byte> value, VersionInfo& info) {
  ByteReader reader(value);
  info.signature = reader.u32();
  reader.skip(4);  // structure version
  info.file_version_ms = reader.u32();
  info.file_version_ls = reader.u32();
  info.product_version_ms = reader.u32();
  info.product_version_ls = reader.u32();
  info.file_flags_mask = reader.u32();
  info.file_flags = reader.u32();
  info.file_os = reader.u32();
  info.file_type = reader.u32();
  info.file_subtype = reader.u32();
}

// Goes two levels down: each child is a table whose key names its block, and each child of that is
// one string, its key the name and its value the text.
void read_string_file_info(const Node& node, VersionInfo& info) {
  for (const Node& table : read_children(node.children)) {
    VersionInfo::StringTable t;
    t.block = table.key;
    for (const Node& string : read_children(table.children)) {
      t.values.emplace_back(string.key, text_value(string.value));
    }
    info.string_tables.push_back(std::move(t));
  }
}

void read_var_file_info(const Node& node, VersionInfo& info) {
  for (const Node& var : read_children(node.children)) {
    if (!equal_ignoring_case(var.key, "Translation")) continue;
    ByteReader reader(var.value);
    while (reader.remaining() >= 4) info.translations.push_back(reader.u32());
  }
}

}  // namespace

// The first match wins. A block that lacks the key does not end the search, as a later table may
// carry the same block name.
std::optional<std::string> VersionInfo::value(std::string_view block, std::string_view key) const {
  for (const StringTable& t : string_tables) {
    if (!equal_ignoring_case(t.block, block)) continue;
    for (const auto& [name, text] : t.values) {
      if (equal_ignoring_case(name, key)) return text;
    }
  }
  return std::nullopt;
}

std::optional<VersionInfo> decode_version_info(std::span<const std::byte> bytes) {
  auto root = read_node(bytes);
  if (!root || !equal_ignoring_case(root->first.key, "VS_VERSION_INFO")) return std::nullopt;
  VersionInfo info;
  read_fixed(root->first.value, info);
  for (const Node& child : read_children(root->first.children)) {
    if (equal_ignoring_case(child.key, "StringFileInfo")) read_string_file_info(child, info);
    if (equal_ignoring_case(child.key, "VarFileInfo")) read_var_file_info(child, info);
  }
  return info;
}

std::optional<VersionInfo> load_version_info(HINSTANCE instance) {
  const std::optional<std::span<const std::byte>> bytes =
      resource_bytes(instance, MAKEINTRESOURCE(1), RT_VERSION);
  if (!bytes) return std::nullopt;
  return decode_version_info(*bytes);
}

}  // namespace lum::platform
