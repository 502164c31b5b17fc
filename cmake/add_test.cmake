# pelix3_add_test(NAME name SOURCES files... LIBRARIES libs...
#                 [QT] [ENV VAR=value...] [DEFINITIONS NAME=value...]
#                 [INCLUDES dirs...] [DEPENDS targets...] [TIMEOUT seconds])
# One test program built from the listed sources. A GoogleTest program (the
# default) links gtest_main and CTest runs each of its tests by name; a Qt
# Test program (QT) is one CTest test of that name, run offscreen. DEPENDS
# names programs the test starts, built before it; INCLUDES are folders of a
# library's private headers that a test of its inner pieces reads.
include(GoogleTest)

# GoogleTest's header and the standard headers most tests use, compiled once
# for every GoogleTest program instead of once per test file. The header's
# users must be built as it was, position-independent as Qt asks of the
# tests that use it.
set(pelix3_gtest_pch_source ${CMAKE_BINARY_DIR}/gtest_pch.cpp)
file(CONFIGURE OUTPUT ${pelix3_gtest_pch_source} CONTENT "// Owns GoogleTest's precompiled header.\n")
add_library(pelix3_gtest_pch OBJECT ${pelix3_gtest_pch_source})
pelix3_warnings(pelix3_gtest_pch)
target_compile_options(pelix3_gtest_pch PRIVATE -fPIC)
target_link_libraries(pelix3_gtest_pch PRIVATE GTest::gtest)
target_precompile_headers(pelix3_gtest_pch PRIVATE
  <gtest/gtest.h> <algorithm> <filesystem> <fstream> <random> <string> <vector>)

function(pelix3_add_test)
  cmake_parse_arguments(TEST "QT" "NAME;TIMEOUT"
                        "SOURCES;LIBRARIES;ENV;DEFINITIONS;INCLUDES;DEPENDS" ${ARGN})
  if(NOT TEST_NAME OR NOT TEST_SOURCES)
    message(FATAL_ERROR "pelix3_add_test needs NAME and SOURCES")
  endif()
  if(TEST_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pelix3_add_test ${TEST_NAME}: unknown arguments ${TEST_UNPARSED_ARGUMENTS}")
  endif()
  set(name ${TEST_NAME})
  add_executable(${name} ${TEST_SOURCES})
  pelix3_warnings(${name})
  target_link_libraries(${name} PRIVATE ${TEST_LIBRARIES})
  target_compile_definitions(${name} PRIVATE ${TEST_DEFINITIONS})
  target_include_directories(${name} PRIVATE ${TEST_INCLUDES})
  if(TEST_DEPENDS)
    add_dependencies(${name} ${TEST_DEPENDS})
  endif()

  if(TEST_QT)
    set(environment QT_QPA_PLATFORM=offscreen ${TEST_ENV})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    if(TEST_TIMEOUT)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${TEST_TIMEOUT})
    endif()
    return()
  endif()

  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  target_compile_options(${name} PRIVATE -fPIC)
  target_precompile_headers(${name} REUSE_FROM pelix3_gtest_pch)
  set(properties)
  if(TEST_ENV)
    # One value for the discovered tests' ENVIRONMENT, its entries kept apart.
    list(JOIN TEST_ENV "\\;" environment)
    list(APPEND properties ENVIRONMENT "${environment}")
  endif()
  if(TEST_TIMEOUT)
    list(APPEND properties TIMEOUT ${TEST_TIMEOUT})
  endif()
  if(properties)
    gtest_discover_tests(${name} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()
