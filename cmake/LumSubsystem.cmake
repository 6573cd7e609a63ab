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

# Each subsystem links the ones it calls. The astronomy calls none; the other
# three call one another (the saver window draws frames, frames draw the
# text line and ask the clock, the entry opens the settings dialog, the
# settings dialog the password dialog), which static libraries allow.
set(LUM_SUBSYSTEMS lum_astro lum_display lum_render lum_host)
function(lum_link_subsystems)
  target_link_libraries(lum_display PUBLIC lum_render lum_host)
  target_link_libraries(lum_render PUBLIC lum_astro lum_display lum_host)
  target_link_libraries(lum_host PUBLIC lum_display)
  set_property(TARGET lum_display APPEND PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
endfunction()
