# Qt tests of the window snapshot, run on the offscreen platform. The
# converter test starts the built nconvert.
add_executable(snapshot_tests ${CMAKE_CURRENT_SOURCE_DIR}/snapshot_tests.cpp)
set_target_properties(snapshot_tests PROPERTIES AUTOMOC ON)
target_link_libraries(snapshot_tests PRIVATE pelix3_snapshot Qt6::Test)
target_compile_definitions(snapshot_tests PRIVATE NCONVERT_PATH="$<TARGET_FILE:nconvert>")
add_dependencies(snapshot_tests nconvert)
add_test(NAME snapshot_tests COMMAND snapshot_tests)
set_tests_properties(snapshot_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
