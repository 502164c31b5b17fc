# Benchmarks of the decoder, the CSV writer and pelix3-export, all on one
# generated 10000-frame log. CTest runs them briefly (label "bench") so they
# keep working; measure with a Release build and a longer run.
add_executable(core_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/bench_log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decoder_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/csv_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_bench.cpp
)
target_link_libraries(core_bench PRIVATE
  pelix3_export pelix3_log_generator pelix3_test_support benchmark::benchmark_main)
target_compile_definitions(core_bench PRIVATE PELIX3_EXPORT_TOOL="$<TARGET_FILE:pelix3-export>")
add_dependencies(core_bench pelix3-export)
add_test(NAME core_bench COMMAND core_bench --benchmark_min_time=0.01)
set_tests_properties(core_bench PROPERTIES LABELS bench)
