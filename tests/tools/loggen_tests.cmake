# Tests of pelix3-loggen: the generator as a library, and the built program
# run as a user runs it.
add_executable(loggen_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/log_generator_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/loggen_program_test.cpp
)
target_link_libraries(loggen_tests PRIVATE pelix3_log_generator pelix3_test_support GTest::gtest_main)
pelix3_program_to_start(loggen pelix3-loggen)
target_compile_definitions(loggen_tests PRIVATE
  PELIX3_SAMPLE_LOG="${PROJECT_SOURCE_DIR}/samples/sample.log" PELIX3_LOGGEN="${loggen}")
add_dependencies(loggen_tests pelix3-loggen)
gtest_discover_tests(loggen_tests)
