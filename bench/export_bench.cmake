# Benchmarks of the window's export commands at 10000 frames, offscreen.
# CTest runs them briefly (label "bench") so they keep working.
add_executable(export_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/bench_log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_commands_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt_bench_main.cpp
)
target_link_libraries(export_bench PRIVATE
  pelix3_ui_test_support pelix3_log_generator pelix3_test_support benchmark::benchmark)
target_compile_definitions(export_bench PRIVATE NCONVERT_DIR="$<TARGET_FILE_DIR:nconvert>")
add_dependencies(export_bench nconvert)
add_test(NAME export_bench COMMAND export_bench --benchmark_min_time=0.01)
set_tests_properties(export_bench PROPERTIES LABELS bench ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
