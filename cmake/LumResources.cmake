# Resources: a resource script compiled by the standard resource compiler
# into the .res format and embedded in a program as one module's resources.
#
#   lum_embed_resources(<target>
#     RC <file.rc>                 the resource script
#     [MODULE <name>]              whose resources they are: "program" (the
#                                  default) for the instance handle that
#                                  WinMain receives, "system" for the
#                                  platform's own (system icons, fonts), or
#                                  any other name a test wants to look up
#     [INCLUDE_DIRS <dir>...]      searched by #include and for the data files
#                                  that the script names (the script's own
#                                  folder is always searched)
#     [DEPENDS <file>...])         data files the script names (bitmaps, icons,
#                                  custom data), so that a change rebuilds
#
# <target> is an OBJECT library holding the .res bytes and a registration
# that runs before main, so it must be linked straight into the executable
# (target_link_libraries(<exe> PRIVATE <target>)): object files are always
# linked, so the registration cannot be dropped the way an unreferenced
# member of a static library would be. Where that is not possible, call
#   void lum_register_resources_<target>();   (declare it yourself)
# from the program; it registers the same bytes and may run more than once.
#
# The compiled file is also left at ${CMAKE_CURRENT_BINARY_DIR}/<target>.res,
# named by the target property LUM_RES_FILE, for tests that read it directly.
#
# The compiler is windres from the MinGW-w64 binutils, run with the host's C
# preprocessor (the MinGW compiler that windres would call by default is not
# needed), with RC_INVOKED defined as the resource compiler defines it;
# scripts must not rely on any SDK header.
#
# Run as a script (cmake -P), this file turns a .res into the C++ source of
# the object library: -DRES=<in.res> -DOUT=<out.cpp> -DMODULE=<name>
# -DSYMBOL=<target>.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${RES}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  if(hex_length EQUAL 0)
    message(FATAL_ERROR "${RES} is empty")
  endif()
  # Sixteen bytes to a line keeps the generated file readable in a debugger.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 sixteen)
  string(REGEX REPLACE "(${sixteen})" "\\1\n" bytes "${bytes}")
  file(WRITE "${OUT}.tmp"
"// Generated from ${SYMBOL}.res by LumResources.cmake; do not edit.
#include <cstddef>

namespace lum::platform {
void register_embedded_resources(const char* module, const unsigned char* bytes, std::size_t size);
}

namespace {
const unsigned char kResBytes[] = {
${bytes}
};

struct Registration {
  Registration() {
    lum::platform::register_embedded_resources(\"${MODULE}\", kResBytes, sizeof kResBytes);
  }
} registration;
}  // namespace

void lum_register_resources_${SYMBOL}();
void lum_register_resources_${SYMBOL}() {
  lum::platform::register_embedded_resources(\"${MODULE}\", kResBytes, sizeof kResBytes);
}
")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

set(LUM_RESOURCES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

find_program(LUM_WINDRES NAMES x86_64-w64-mingw32-windres windres
             DOC "resource compiler (windres from the MinGW-w64 binutils)")
find_program(LUM_RC_PREPROCESSOR NAMES cpp x86_64-w64-mingw32-cpp
             DOC "C preprocessor that windres runs over resource scripts")

function(lum_embed_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RC;MODULE" "INCLUDE_DIRS;DEPENDS")
  if(NOT arg_RC)
    message(FATAL_ERROR "lum_embed_resources(${target}): RC <file.rc> is required")
  endif()
  if(NOT arg_MODULE)
    set(arg_MODULE program)
  endif()
  if(NOT LUM_WINDRES OR NOT LUM_RC_PREPROCESSOR)
    message(FATAL_ERROR "lum_embed_resources: windres and cpp are needed "
                        "(tools/install-deps.sh build installs them)")
  endif()
  get_filename_component(rc "${arg_RC}" ABSOLUTE)
  get_filename_component(rc_dir "${rc}" DIRECTORY)

  set(include_flags -I "${rc_dir}")
  foreach(dir ${arg_INCLUDE_DIRS})
    get_filename_component(dir "${dir}" ABSOLUTE)
    list(APPEND include_flags -I "${dir}")
  endforeach()

  set(res "${CMAKE_CURRENT_BINARY_DIR}/${target}.res")
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${target}_res.cpp")
  # Code page 1252 is the one the platform's texts are in; the script is
  # read as such and its texts stored as UTF-16 in the .res.
  add_custom_command(
    OUTPUT "${res}"
    COMMAND "${LUM_WINDRES}" --preprocessor=${LUM_RC_PREPROCESSOR}
            --preprocessor-arg=-DRC_INVOKED -c 1252 ${include_flags}
            -O res -o "${res}" "${rc}"
    DEPENDS "${rc}" ${arg_DEPENDS}
    WORKING_DIRECTORY "${rc_dir}"
    COMMENT "Compiling resources ${arg_RC}"
    VERBATIM)
  add_custom_command(
    OUTPUT "${cpp}"
    COMMAND "${CMAKE_COMMAND}" -DRES=${res} -DOUT=${cpp} -DMODULE=${arg_MODULE}
            -DSYMBOL=${target} -P "${LUM_RESOURCES_SCRIPT}"
    DEPENDS "${res}" "${LUM_RESOURCES_SCRIPT}"
    COMMENT "Embedding ${target}.res"
    VERBATIM)

  add_library(${target} OBJECT "${cpp}")
  # INTERFACE: consumers get the kernel (which the registration calls) while
  # the bytes themselves build without waiting for the platform libraries.
  target_link_libraries(${target} INTERFACE lum_platform_kernel)
  set_target_properties(${target} PROPERTIES LUM_RES_FILE "${res}")
endfunction()
