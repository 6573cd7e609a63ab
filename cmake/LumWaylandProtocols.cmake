# Client code for a Wayland protocol, made by wayland-scanner at build time
# from the XML that a Debian package installs: the protocol's header and its
# interface tables, in a static library of its own (generated C, built
# without our warnings) that the user links.
#
#   lum_wayland_protocol(TARGET XML NAME)
#     TARGET's users include "NAME-client-protocol.h".
#
# LUM_WAYLAND_PROTOCOLS_DIR is where wayland-protocols keeps its XML, and
# PLASMA_WAYLAND_PROTOCOLS_DIR where KDE's protocols keep theirs.
include_guard(DIRECTORY)
find_package(PkgConfig REQUIRED)
pkg_get_variable(LUM_WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT LUM_WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-scanner is missing (tools/install-deps.sh build installs libwayland-dev)")
endif()
pkg_check_modules(LUM_WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)

function(lum_wayland_protocol target xml name)
  if(NOT EXISTS ${xml})
    message(FATAL_ERROR "the Wayland protocol ${name} is missing: ${xml} (tools/install-deps.sh build)")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/protocols)
  add_custom_command(
    OUTPUT ${out}/${name}-client-protocol.h ${out}/${name}-protocol.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${LUM_WAYLAND_SCANNER} client-header ${xml} ${out}/${name}-client-protocol.h
    COMMAND ${LUM_WAYLAND_SCANNER} private-code ${xml} ${out}/${name}-protocol.c
    DEPENDS ${xml}
    COMMENT "wayland-scanner: ${name}")
  add_library(${target} STATIC ${out}/${name}-protocol.c ${out}/${name}-client-protocol.h)
  target_include_directories(${target} SYSTEM PUBLIC ${out})
  target_link_libraries(${target} PUBLIC PkgConfig::LUM_WAYLAND_CLIENT)
endfunction()

pkg_get_variable(LUM_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT LUM_WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols is missing (tools/install-deps.sh build installs it)")
endif()
find_package(PlasmaWaylandProtocols CONFIG REQUIRED)
