# Fails when any test registered in BUILD_DIR has no TIMEOUT of its own: a hung test must fail
# by itself, whatever flags the run was started with.
# cmake -DCTEST=<ctest> -DBUILD_DIR=<build dir> -P CheckTimeouts.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()

# Each test is cut out once and read on its own: indexing the whole listing per lookup is slow.
string(JSON tests GET "${listing}" tests)
string(JSON count LENGTH "${tests}")
set(missing "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON test GET "${tests}" ${i})
    string(JSON name GET "${test}" name)
    # A suite left unbuilt registers a placeholder that fails at once, with nothing to run.
    if(name MATCHES "_NOT_BUILT$")
      continue()
    endif()
    set(timeout "")
    string(JSON nprops ERROR_VARIABLE none LENGTH "${test}" properties)
    if(NOT none AND nprops GREATER 0)
      math(EXPR plast "${nprops} - 1")
      foreach(j RANGE ${plast})
        string(JSON pname GET "${test}" properties ${j} name)
        if(pname STREQUAL "TIMEOUT")
          string(JSON timeout GET "${test}" properties ${j} value)
        endif()
      endforeach()
    endif()
    if(timeout STREQUAL "" OR timeout LESS_EQUAL 0)
      list(APPEND missing ${name})
    endif()
  endforeach()
endif()

if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "tests without a TIMEOUT:\n  ${lines}")
endif()
