# Memory over 200 opens of one 10000-frame log through the window's
# File/Open, offscreen. CTest runs it (label "bench") so it keeps working;
# the figures are read from its output.
add_executable(ui_endurance_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/bench_log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resident_memory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_endurance_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt_bench_main.cpp
)
target_link_libraries(ui_endurance_bench PRIVATE
  pelix3_ui_test_support pelix3_log_generator benchmark::benchmark)
add_test(NAME ui_endurance_bench COMMAND ui_endurance_bench)
set_tests_properties(ui_endurance_bench PROPERTIES
  LABELS bench ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
