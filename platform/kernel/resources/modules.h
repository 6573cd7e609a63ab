// Modules and their resources. Each module is a named set of resources read
// from one .res image; its instance handle is what FindResource and the
// other resource calls take. "program" is the module of the program itself
// (the handle WinMain receives), "system" the platform's own.
//
// Images are embedded in executables by lum_embed_resources (see
// cmake/LumResources.cmake), which registers them before main runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/kernel/resources/res_file.h"
#include "win16.h"

namespace lum::platform {

inline constexpr std::string_view kProgramModule = "program";
inline constexpr std::string_view kSystemModule = "system";

// Makes `res` (a .res image, copied) the resources of `module`, replacing any
// it had; returns the module's instance handle. Handles of resources found
// in the module before are refused from then on.
HINSTANCE register_module_resources(std::string_view module, std::span<const std::byte> res);

// How many times any module's resources were registered: what was read from
// them before a change of this count may no longer be there.
std::uint64_t registrations();

// The same for the generated registration of lum_embed_resources.
void register_embedded_resources(const char* module, const unsigned char* bytes, std::size_t size);

// The instance handle of a module; a module not yet registered is made
// (without resources), so the handle is the same before and after.
HINSTANCE module_instance(std::string_view module);
inline HINSTANCE program_instance() { return module_instance(kProgramModule); }
inline HINSTANCE system_instance() { return module_instance(kSystemModule); }

// True when `name` (a MAKEINTRESOURCE number, "#123", or a text compared
// ignoring case) names `id`.
bool resource_name_matches(const ResourceId& id, LPCSTR name);

// The first entry of the module with that type and name, or none. A null
// instance means the program's module.
const ResEntry* find_resource_entry(HINSTANCE instance, LPCSTR name, LPCSTR type);

// The bytes of a resource as stored, valid for the rest of the run (until
// the module is registered again); none when it is missing.
std::optional<std::span<const std::byte>> resource_bytes(HINSTANCE instance, LPCSTR name,
                                                         LPCSTR type);

// Every entry of a module, for tools and tests that list them.
std::span<const ResEntry> module_entries(HINSTANCE instance);

// HRSRC handles: a module and an entry, checked on the way back.
HRSRC resource_handle(HINSTANCE instance, const ResEntry* entry);
const ResEntry* entry_for_handle(HINSTANCE instance, HRSRC handle);

}  // namespace lum::platform
