# Memory over many opens of one 10000-frame log. CTest runs it (label
# "bench") so it keeps working; the figures are read from its output.
add_executable(endurance_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/bench_log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/endurance_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resident_memory.cpp
)
target_link_libraries(endurance_bench PRIVATE
  pelix3_decoder pelix3_log_generator benchmark::benchmark_main)
add_test(NAME endurance_bench COMMAND endurance_bench)
set_tests_properties(endurance_bench PROPERTIES LABELS bench)
