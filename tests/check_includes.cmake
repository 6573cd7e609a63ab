# Fails when a file of astro/, display/, render/ or host/ includes anything but
# the platform's public header, the shared resource numbers, a header of the
# subsystems themselves, or a header of the C++ standard library; and when
# the astronomy, the bottom of the subsystems, includes one of the others.
# A folder with no file fails too: a wrong ROOT must not pass as clean.
set(allowed_std
  algorithm array cassert cctype cerrno cfloat climits cmath cstddef cstdint cstdio cstdlib cstring
  initializer_list iterator limits numeric type_traits utility)
set(failures "")
set(checked 0)
foreach(folder astro display render host)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT files)
    message(FATAL_ERROR "subsystem includes: no .h or .cpp file in ${ROOT}/${folder} (ROOT is \"${ROOT}\")")
  endif()
  list(LENGTH files count)
  math(EXPR checked "${checked} + ${count}")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" target "${line}")
      if(target MATCHES "^<([^>]+)>")
        list(FIND allowed_std "${CMAKE_MATCH_1}" index)
        if(index EQUAL -1)
          list(APPEND failures "${file}: ${line}")
        endif()
      elseif(folder STREQUAL "astro" AND target MATCHES "^\"(display|render|host)/")
        list(APPEND failures "${file}: ${line} (the astronomy depends on no other subsystem)")
      elseif(target MATCHES "^\"(win16\\.h|resources/resource\\.h|(astro|display|render|host)/[^\"]+)\"")
        # allowed
      else()
        list(APPEND failures "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "subsystem code includes what the Windows build cannot see:\n${text}")
endif()
message(STATUS "subsystem includes: all allowed in ${checked} files")
