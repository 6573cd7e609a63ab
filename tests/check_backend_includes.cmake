# Fails when a file of platform/backend/, the seam under the Win16 layer,
# includes a header of the platform but the public one and its own: the
# layers above hand it what it needs, and it calls none of them. Finding no
# file fails too: a wrong ROOT must not pass as clean.
set(failures "")
file(GLOB_RECURSE files "${ROOT}/platform/backend/*.h" "${ROOT}/platform/backend/*.cpp")
if(NOT files)
  message(FATAL_ERROR "backend includes: no .h or .cpp file in ${ROOT}/platform/backend (ROOT is \"${ROOT}\")")
endif()
list(LENGTH files checked)
foreach(file ${files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "\"(win16\\.h|platform/backend/[^\"]+)\"")
      list(APPEND failures "${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "the backend interface includes a layer above it:\n${text}")
endif()
message(STATUS "backend includes: nothing above the seam in ${checked} files")
