# Tests of the pelix3-decoder program as a whole.
add_executable(decoder_window_tests ${CMAKE_CURRENT_SOURCE_DIR}/decoder_window_test.cpp)
target_link_libraries(decoder_window_tests PRIVATE
  pelix3_test_support pelix3_version GTest::gtest_main)
pelix3_program_to_start(decoder_window pelix3-decoder)
target_compile_definitions(decoder_window_tests PRIVATE PELIX3_DECODER="${decoder_window}")
add_dependencies(decoder_window_tests pelix3-decoder)
# A window opened by mistake would wait for a person: the tests end anyway.
gtest_discover_tests(decoder_window_tests PROPERTIES TIMEOUT 60)

# The input plugin that the check of the installed program loads into it
# (project.sh check_install): plugins/generic/ is a toolkit plugin folder.
add_library(pelix3snapshotpress MODULE
  ${CMAKE_CURRENT_SOURCE_DIR}/snapshot_press/snapshot_press_plugin.cpp)
set_target_properties(pelix3snapshotpress PROPERTIES
  AUTOMOC ON LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins/generic)
target_include_directories(pelix3snapshotpress PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(pelix3snapshotpress PRIVATE Qt6::Widgets)
