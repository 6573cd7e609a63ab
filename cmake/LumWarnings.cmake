# Warnings are errors in our own code; third-party headers come in as SYSTEM includes.
function(lum_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports overlaps and bounds inside the standard library's
  # own string and vector code that cannot happen (GCC bugs 105651, 106199);
  # they stay warnings there so that the release build is not held up.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-error=array-bounds
                                             -Wno-error=stringop-overflow)
  endif()
endfunction()
