# Benchmarks of the main window at 10000 frames, offscreen. CTest runs them
# briefly (label "bench") so they keep working.
set(CMAKE_AUTOMOC OFF)
add_executable(ui_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/bench_log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_window_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt_bench_main.cpp
)
target_link_libraries(ui_bench PRIVATE
  pelix3_ui_test_support pelix3_log_generator pelix3_test_support benchmark::benchmark)
add_test(NAME ui_bench COMMAND ui_bench --benchmark_min_time=0.01)
set_tests_properties(ui_bench PROPERTIES LABELS bench ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
