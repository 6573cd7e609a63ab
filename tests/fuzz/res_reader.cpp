// Any bytes as a .res image, and as each kind of resource on its own: every
// decoder answers without reading past the end (the sanitizers would stop
// it), and the resource calls refuse or serve every entry.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/kernel/resources/dialog_template.h"
#include "platform/kernel/resources/icons.h"
#include "platform/kernel/resources/modules.h"
#include "platform/kernel/resources/string_table.h"
#include "platform/kernel/resources/version_info.h"
#include "win16.h"

namespace {

using namespace lum::platform;

void decode_alone(std::span<const std::byte> bytes) {
  decode_dialog_template(bytes);
  decode_version_info(bytes);
  decode_icon_group(bytes);
  for (unsigned i = 0; i < 16; ++i) string_in_block(bytes, i);
}

void use_entry(HINSTANCE module, const ResEntry& e) {
  const std::string type_text = e.type.text;
  const std::string name_text = e.name.text;
  LPCSTR type = e.type.is_number() ? MAKEINTRESOURCE(*e.type.number) : type_text.c_str();
  LPCSTR name = e.name.is_number() ? MAKEINTRESOURCE(*e.name.number) : name_text.c_str();
  HRSRC found = FindResource(module, name, type);
  if (found == nullptr) {
    // A text name may hold a NUL or read as "#number", and the number 0 is
    // no name (MAKEINTRESOURCE(0) is NULL); anything else must be found.
    if (!e.type.is_number() || !e.name.is_number() || *e.type.number == 0 || *e.name.number == 0) return;
    std::abort();
  }
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
  if (size > 0 && bytes == nullptr) std::abort();
  unsigned sum = 0;
  for (DWORD i = 0; i < size; ++i) sum += bytes[i];
  (void)sum;
  GlobalUnlock(loaded);
  FreeResource(loaded);

  if (e.type.is_number() && *e.type.number == 14) icon_group_images(module, name);
  if (e.type.is_number() && *e.type.number == 5) load_dialog_template(module, name);
  if (e.type.is_number() && *e.type.number == 6 && e.name.is_number()) {
    char buffer[40];
    const UINT first = (static_cast<UINT>(*e.name.number) - 1) * 16;
    for (UINT id = first; id < first + 16; ++id) {
      const int n = LoadString(module, id, buffer, sizeof buffer);
      if (n < 0 || n >= static_cast<int>(sizeof buffer) || buffer[n] != '\0') std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that a read one byte too far is caught.
  std::vector<std::byte> bytes(size);
  if (size > 0) std::memcpy(bytes.data(), data, size);
  decode_alone(bytes);

  const HINSTANCE module = register_module_resources("fuzz", bytes);
  for (const ResEntry& e : module_entries(module)) use_entry(module, e);
  load_version_info(module);
  choose_icon_image(module, MAKEINTRESOURCE(100), 32, 32, 8);
  return 0;
}
