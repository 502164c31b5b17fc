# Tests of pelix3-export, run as a user would run it.
add_executable(export_tool_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_tlm_test.cpp
)
target_link_libraries(export_tool_tests PRIVATE
  pelix3_test_support pelix3_export pelix3_log_generator GTest::gtest_main)
target_compile_definitions(export_tool_tests PRIVATE
  PELIX3_EXPORT_TOOL="$<TARGET_FILE:pelix3-export>" PELIX3_VERSION="${PROJECT_VERSION}")
add_dependencies(export_tool_tests pelix3-export)
gtest_discover_tests(export_tool_tests)
