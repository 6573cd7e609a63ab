# A subsystem library is every .cpp of its folder. Its code sees the platform's
# public header and the project root (for its own and its sibling subsystems'
# headers), nothing of the platform's inside.
function(lum_subsystem_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
    return()
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC lum_platform_api ${ARGN})
  lum_target_warnings(${name})
  # Windows programs hand their procedures to the platform through FARPROC
  # and cast them back (MakeProcInstance, DialogBox): that cast is the API.
  target_compile_options(${name} PRIVATE -Wno-cast-function-type)
endfunction()

# The subsystems are a stack, host over display over render over astro: each
# library links the one under it and calls nothing above it (the host hands
# the saver window and the settings the procedures they call back at
# start-up), so a program links them in one pass from the top, and a test
# of one floor links that floor and those below. The tests subsystem_includes
# and subsystem_links hold the stack.
set(LUM_SUBSYSTEMS lum_host lum_display lum_render lum_astro)
function(lum_link_subsystems)
  target_link_libraries(lum_render PUBLIC lum_astro)
  target_link_libraries(lum_display PUBLIC lum_render)
  target_link_libraries(lum_host PUBLIC lum_display)
endfunction()
