# Tests of pelix3-loggen: the generator as a library, and the program's
# command line briefly.
add_executable(loggen_tests ${CMAKE_CURRENT_SOURCE_DIR}/log_generator_test.cpp)
target_link_libraries(loggen_tests PRIVATE pelix3_log_generator GTest::gtest_main)
target_compile_definitions(loggen_tests PRIVATE PELIX3_SAMPLE_LOG="${PROJECT_SOURCE_DIR}/samples/sample.log")
gtest_discover_tests(loggen_tests)

add_test(NAME loggen.writes_output_file
         COMMAND pelix3-loggen --frames 3 --seed 2 --spaced --crlf --other-lines 2 --short 1
                 --output ${CMAKE_CURRENT_BINARY_DIR}/loggen_output.log)
add_test(NAME loggen.unknown_option_is_refused COMMAND pelix3-loggen --frames 3 --bogus)
set_tests_properties(loggen.unknown_option_is_refused PROPERTIES WILL_FAIL TRUE)
