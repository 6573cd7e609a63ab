# Fails when a file below the seam under the Win16 layer includes a header
# of the layer above it (USER, GDI, the kernel) or of the subsystems: the
# layers above hand a backend what it needs, through the backend interface
# (platform/backend/backend.h), and hear from it only through that
# interface's calls and input events; it calls none of them.
#
# Below the seam: the backend interface itself, the presenters and the X
# window backend (platform/x11/, platform/wayland/), the desktop backend
# (platform/sdl/), and the headless backend (the rest of platform/headless/
# runs the whole layer, for tests and tools). Each floor may include the
# public header (win16.h), the backend interface and what its row names;
# the kernel's typed text is a conversion of a desktop's UTF-8 into the
# characters the platform's keys carry, and holds none of the layer's state.
# A header named in <...> from one of the project's folders counts as
# named in quotes. A floor with no file fails too: a wrong ROOT must not
# pass as clean.
set(floors backend x11 wayland sdl headless)
set(backend_files "platform/backend/*")
set(backend_allows "")
set(x11_files "platform/x11/*")
set(x11_allows "platform/x11/[^\"]+")
set(wayland_files "platform/wayland/*")
set(wayland_allows "platform/wayland/[^\"]+|platform/kernel/text/typed_text\\.h")
set(sdl_files "platform/sdl/*")
set(sdl_allows "platform/(sdl|x11|wayland)/[^\"]+|platform/kernel/text/typed_text\\.h")
set(headless_files "platform/headless/headless_backend")
set(headless_allows "platform/headless/headless_backend\\.h|platform/kernel/text/typed_text\\.h")

set(project_folders "platform|astro|display|render|host|resources|tools|tests")
set(failures "")
set(checked 0)
foreach(floor ${floors})
  file(GLOB_RECURSE files "${ROOT}/${${floor}_files}.h" "${ROOT}/${${floor}_files}.cpp")
  if(NOT files)
    message(FATAL_ERROR "backend includes: no .h or .cpp file in ${ROOT}/${${floor}_files} (ROOT is \"${ROOT}\")")
  endif()
  list(LENGTH files count)
  math(EXPR checked "${checked} + ${count}")
  set(allowed "win16\\.h|platform/backend/[^\"]+")
  if(${floor}_allows)
    string(APPEND allowed "|${${floor}_allows}")
  endif()
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" target "${line}")
      if(target MATCHES "^<((${project_folders})/[^>]+)>")
        set(target "\"${CMAKE_MATCH_1}\"")
      endif()
      if(target MATCHES "^\"" AND NOT target MATCHES "^\"(${allowed})\"")
        list(APPEND failures "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "a file below the backend seam includes a layer above it:\n${text}")
endif()
message(STATUS "backend includes: nothing above the seam in ${checked} files")
