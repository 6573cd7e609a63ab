# The include check against trees made here: one that keeps to the stack
# passes, and each include that climbs it (one floor or more) fails it with
# a message that names the file and both folders.
#   cmake -DCHECK=tests/check_includes.cmake -DWORK=<scratch folder> -P this file
set(floors astro render display host)

# A tree with one header in each floor, each including the one below.
function(make_tree root)
  file(REMOVE_RECURSE "${root}")
  set(below "")
  foreach(floor ${floors})
    set(text "#include \"win16.h\"\n#include <cmath>\n")
    if(below)
      string(APPEND text "#include \"${below}/part.h\"\n")
    endif()
    file(WRITE "${root}/${floor}/part.h" "${text}")
    set(below ${floor})
  endforeach()
endfunction()

function(run_check root result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}${err}")
  set(${output_var} "${flat}" PARENT_SCOPE)
endfunction()

set(failures "")
make_tree("${WORK}/clean")
run_check("${WORK}/clean" result output)
if(NOT result EQUAL 0)
  list(APPEND failures "a tree that keeps to the stack: expected to pass, got: ${output}")
endif()

# from/to: an include from a floor to one above it.
foreach(climb "astro;render" "astro;host" "render;display" "render;host" "display;host")
  list(GET climb 0 from)
  list(GET climb 1 to)
  set(root "${WORK}/${from}-${to}")
  make_tree("${root}")
  file(APPEND "${root}/${from}/part.h" "#include \"${to}/part.h\"\n")
  run_check("${root}" result output)
  set(expected "${from}/part.h: #include \"${to}/part.h\" (${to}/ stands above ${from}/ in the stack)")
  string(FIND "${output}" "${expected}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    list(APPEND failures "${from}/ including ${to}/: expected a failure naming '${expected}', got: ${output}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "the include check:\n${text}")
endif()
message(STATUS "the include check passes the stack and fails every climb")
