# Fails when a file of astro/, render/, display/ or host/ includes anything
# but the platform's public header, the shared resource numbers, a header of
# its own folder or of one below it in the stack, or a header of the C++
# standard library. The stack, from the bottom: astro/ (the astronomy),
# render/ (the map's pieces, and the saver's process-wide state that every
# floor reads), display/ (the saver window, its frames, the text line, the
# clock, the settings), host/ (the entry, the default saver behaviour, the
# passwords). So each floor builds and links with only the floors under it,
# and all of them compile against <windows.h> too. A folder with no file
# fails too: a wrong ROOT must not pass as clean.
set(stack astro render display host)
set(allowed_std
  algorithm array cassert cctype cerrno cfloat climits cmath cstddef cstdint cstdio cstdlib cstring
  initializer_list iterator limits numeric type_traits utility)
set(failures "")
set(checked 0)
foreach(folder ${stack})
  list(FIND stack ${folder} floor)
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
      elseif(target MATCHES "^\"(astro|render|display|host)/[^\"]+\"")
        list(FIND stack ${CMAKE_MATCH_1} included)
        if(included GREATER floor)
          list(APPEND failures "${file}: ${line} (${CMAKE_MATCH_1}/ stands above ${folder}/ in the stack)")
        endif()
      elseif(NOT target MATCHES "^\"(win16\\.h|resources/resource\\.h)\"")
        list(APPEND failures "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "subsystem code includes what its floor may not see:\n${text}")
endif()
message(STATUS "subsystem includes: all allowed in ${checked} files")
