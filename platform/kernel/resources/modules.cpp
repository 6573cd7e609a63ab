// Handles are small numbers cast to the handle types, never addresses: an
// instance handle survives the round trip through a 16-bit or int value that
// Windows 3.1 code may put it through, and a stale handle is recognised.
#include "platform/kernel/resources/modules.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/text/code_page.h"

namespace lum::platform {
namespace {

// Held through a pointer in the list, so a Module keeps its address when the list grows.
struct Module {
  std::string name;
  std::uintptr_t generation = 0;  // counts registrations, so old HRSRCs are refused
  std::vector<std::byte> image;
  std::vector<ResEntry> entries;
};

constexpr std::uintptr_t kInstanceBase = 0x1000;
constexpr std::uintptr_t kInstanceStep = 0x10;
constexpr std::uintptr_t kEntryBits = 20;
constexpr std::uintptr_t kModuleBits = 20;
// An HRSRC holds the entry position in bits 0 to 19, the module number in bits 20 to 39 and the
// generation from bit 40 up, which needs 64-bit pointers.
constexpr std::uintptr_t kGenerationShift = kEntryBits + kModuleBits;

// Modules are added and not removed, so an index, and the instance handle made from it, holds for
// the rest of the run.
std::vector<std::unique_ptr<Module>>& modules() {
  static std::vector<std::unique_ptr<Module>> list;
  return list;
}

std::uint64_t registration_count = 0;

// Finds the module or adds an empty one. A handle can therefore be given out before the resources
// are registered, and registering them later fills the same slot.
std::size_t module_index(std::string_view name) {
  auto& list = modules();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (equal_ignoring_case(list[i]->name, name)) return i;
  }
  list.push_back(std::make_unique<Module>());
  list.back()->name = std::string(name);
  return list.size() - 1;
}

HINSTANCE instance_of(std::size_t index) {
  return reinterpret_cast<HINSTANCE>(kInstanceBase + kInstanceStep * index);
}

// Null stands for the program's own module. Otherwise 0x1020 gives index 2, while 0x1025, which is
// off the step, and an index past the list give none.
std::optional<std::size_t> index_of(HINSTANCE instance) {
  if (instance == nullptr) return module_index(kProgramModule);
  const auto value = reinterpret_cast<std::uintptr_t>(instance);
  if (value < kInstanceBase || (value - kInstanceBase) % kInstanceStep != 0) return std::nullopt;
  const std::size_t index = (value - kInstanceBase) / kInstanceStep;
  if (index >= modules().size()) return std::nullopt;
  return index;
}

Module* module_for(HINSTANCE instance) {
  const std::optional<std::size_t> index = index_of(instance);
  return index ? modules()[*index].get() : nullptr;
}

// "#123" names the number 123, as in the resource script.
std::optional<std::uint16_t> hash_number(std::string_view text) {
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
  // "#12x" fails because the digits stop before the end, and "#70000" because it exceeds 16 bits;
  // the caller then compares them as plain text.
  if (error != std::errc{} || end != text.data() + text.size() || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// The bytes are copied, so the caller may release them afterwards. Registering a module again
// replaces its entries, and entry pointers obtained before must not be used any more.
HINSTANCE register_module_resources(std::string_view module, std::span<const std::byte> res) {
  const std::size_t index = module_index(module);
  Module& m = *modules()[index];
  m.image.assign(res.begin(), res.end());
  m.entries = parse_res(m.image);
  // Kept to 24 bits so that it fits above bit 40 of a handle.
  m.generation = (m.generation + 1) & 0xFFFFFF;
  ++registration_count;
  return instance_of(index);
}

std::uint64_t registrations() { return registration_count; }

void register_embedded_resources(const char* module, const unsigned char* bytes, std::size_t size) {
  register_module_resources(module, std::as_bytes(std::span(bytes, size)));
}

HINSTANCE module_instance(std::string_view module) { return instance_of(module_index(module)); }

bool resource_name_matches(const ResourceId& id, LPCSTR name) {
  if (name == nullptr) return false;
  // This test must come first: a number passed as a pointer cannot be read as text. The text "#7"
  // then matches the same entries as the number 7.
  if (IS_INTRESOURCE(name)) {
    return id.is_number() && *id.number == static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(name));
  }
  const std::string_view text(name);
  if (const std::optional<std::uint16_t> number = hash_number(text)) {
    return id.is_number() && *id.number == *number;
  }
  return !id.is_number() && equal_ignoring_case(id.text, text);
}

const ResEntry* find_resource_entry(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  Module* m = module_for(instance);
  if (m == nullptr) return nullptr;
  // With duplicates the first entry in the module's order wins.
  for (const ResEntry& e : m->entries) {
    if (resource_name_matches(e.type, type) && resource_name_matches(e.name, name)) return &e;
  }
  return nullptr;
}

std::optional<std::span<const std::byte>> resource_bytes(HINSTANCE instance, LPCSTR name,
                                                         LPCSTR type) {
  const ResEntry* e = find_resource_entry(instance, name, type);
  if (e == nullptr) return std::nullopt;
  return e->data;
}

std::span<const ResEntry> module_entries(HINSTANCE instance) {
  Module* m = module_for(instance);
  if (m == nullptr) return {};
  return m->entries;
}

HRSRC resource_handle(HINSTANCE instance, const ResEntry* entry) {
  const std::optional<std::size_t> index = index_of(instance);
  if (!index || entry == nullptr) return nullptr;
  const std::vector<ResEntry>& entries = modules()[*index]->entries;
  // An entry of another module gives a null handle.
  if (entries.empty() || entry < entries.data() || entry >= entries.data() + entries.size()) return nullptr;
  const auto position = static_cast<std::uintptr_t>(entry - entries.data());
  // Module and position are stored plus one, so zero can mean none. The first entry of the first
  // module, registered once, gives 0x10000100001.
  return reinterpret_cast<HRSRC>(modules()[*index]->generation << kGenerationShift |
                                 (*index + 1) << kEntryBits | (position + 1));
}

const ResEntry* entry_for_handle(HINSTANCE /*instance*/, HRSRC handle) {
  // The handle names its own module, so the instance passed with it (which
  // Windows code may give as NULL) is not needed to find the entry.
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  const std::uintptr_t position = value & ((std::uintptr_t{1} << kEntryBits) - 1);
  const std::uintptr_t module_number = (value >> kEntryBits) & ((std::uintptr_t{1} << kModuleBits) - 1);
  const std::uintptr_t generation = value >> kGenerationShift;
  if (position == 0 || module_number == 0 || module_number > modules().size()) return nullptr;
  const Module& m = *modules()[module_number - 1];
  // A handle made before the module was registered again stops here, before its position is
  // applied to the new entries.
  if (generation != m.generation) return nullptr;
  const std::vector<ResEntry>& entries = m.entries;
  if (position > entries.size()) return nullptr;
  return &entries[position - 1];
}

}  // namespace lum::platform
