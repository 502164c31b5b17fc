# GoogleTest for the tests. A native build uses the machine's installed
# library; a cross build (or a machine without the library) compiles it from
# Debian's source package (googletest) in PELIX3_GOOGLETEST_SOURCE_DIR, so
# nothing is downloaded.

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()
if(NOT GTest_FOUND)
  if(NOT EXISTS ${PELIX3_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest not found for the target, nor its sources in "
                        "${PELIX3_GOOGLETEST_SOURCE_DIR} (Debian package googletest)")
  endif()
  message(STATUS "GoogleTest built from ${PELIX3_GOOGLETEST_SOURCE_DIR}")
  # Only the test library, not the mocking one; nothing of it is installed.
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  # SYSTEM: its headers are outside our warning flags, as an installed copy's are.
  add_subdirectory(${PELIX3_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                   SYSTEM)
  # Its own sources are built as they come; their warnings are not ours to mend.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
endif()
