# pelix3-export: the headless tool (no Qt). One file per export mode beside
# the shared option parsing, the guard for the logs, decoding, writing and
# the summary.
add_executable(pelix3-export
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_guard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_decode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_write.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_summary.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/csv_export_command.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tlm_export_command.cpp
)
target_link_libraries(pelix3-export PRIVATE pelix3_export)
