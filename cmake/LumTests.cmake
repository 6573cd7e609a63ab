# The suite's rules for every test: a time limit of its own (a test that
# hangs fails at it instead of holding the run to the CI job's limit), and a
# place before the suite's last test, which fails when a process that a test
# started still runs. tests/suite checks that every test keeps both.

# The fixture whose clean-up is that last test.
set(LUM_SUITE_FIXTURE lum_suite)
# Set in every test's environment, which what it starts inherits (X servers,
# wineserver, the cases' shells), so that the last test knows the processes
# of this build's suite from those of other trees or of the user.
set(LUM_SUITE_MARK "LUM_TEST_TREE=set:${PROJECT_BINARY_DIR}")

# A unit case runs in well under two seconds, also under the sanitizers on
# two loaded cores.
set(LUM_UNIT_TEST_TIMEOUT 30)

# One test program per folder of tests/, from every .cpp in it; each
# GoogleTest case is a test of its own.
#   lum_test_program(NAME FOLDER [TIMEOUT SECONDS] LIBRARIES...)
# TIMEOUT is each case's limit, LUM_UNIT_TEST_TIMEOUT unless given.
function(lum_test_program name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TIMEOUT" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${LUM_UNIT_TEST_TIMEOUT})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock GTest::gtest_main)
  lum_target_warnings(${name})
  # Parameterised cases are named by their name generators, not by the bytes
  # of their parameters. (The properties are handed on as a flat list: each
  # value holds one item.)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "LUM_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                  ENVIRONMENT_MODIFICATION "${LUM_SUITE_MARK}"
                                  FIXTURES_REQUIRED ${LUM_SUITE_FIXTURE}
                                  TIMEOUT ${arg_TIMEOUT})
endfunction()

# Every add_test of the folder that calls this, wherever in the folder it
# stands, joins the suite: it runs before the suite's last test and carries
# the mark. (A folder sets the properties of its own tests only.)
function(lum_suite_folder)
  cmake_language(DEFER CALL lum_join_suite)
endfunction()

function(lum_join_suite)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "${LUM_SUITE_MARK}")
    get_test_property(${test} FIXTURES_CLEANUP cleans)
    if(NOT LUM_SUITE_FIXTURE IN_LIST cleans)
      set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${LUM_SUITE_FIXTURE})
    endif()
  endforeach()
endfunction()

# One row of the faked clock's table (tests/faked_instants.txt, read into
# LUM_FAKED_INSTANTS as "name|instant|shot second|zone"): its name, the
# environment that fakes a test's clock to it, and its zone ("-" for none).
function(lum_faked_instant row name_var clock_var zone_var)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 at)
  list(GET fields 2 second)
  list(GET fields 3 zone)
  set(clock "LUM_FAKE_AT=${at}")
  if(NOT second STREQUAL "-")
    string(APPEND clock ";LUM_SHOT_SECOND=${second}")
  endif()
  set(${name_var} "${name}" PARENT_SCOPE)
  set(${clock_var} "${clock}" PARENT_SCOPE)
  set(${zone_var} "${zone}" PARENT_SCOPE)
endfunction()
