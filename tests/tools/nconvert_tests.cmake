# Tests of nconvert: the built program run on pictures the tests make.
add_executable(nconvert_tests ${CMAKE_CURRENT_SOURCE_DIR}/nconvert_test.cpp)
target_link_libraries(nconvert_tests PRIVATE Qt6::Gui GTest::gtest_main)
target_compile_definitions(nconvert_tests PRIVATE NCONVERT_PATH="$<TARGET_FILE:nconvert>")
add_dependencies(nconvert_tests nconvert)
gtest_discover_tests(nconvert_tests)
