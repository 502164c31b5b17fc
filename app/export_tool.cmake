# pelix3-export: the headless tool (no Qt). One file per export mode beside
# the shared option parsing, the guard for the logs, decoding, writing, the
# summary and the last-resort failure report; all but main in a library its
# tests link too.
add_library(pelix3_export_tool STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_guard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_decode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_write.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_summary.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_failures.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/csv_export_command.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tlm_export_command.cpp
)
target_link_libraries(pelix3_export_tool PUBLIC pelix3_export pelix3_version)

add_executable(pelix3-export ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_main.cpp)
target_link_libraries(pelix3-export PRIVATE pelix3_export_tool)
install(TARGETS pelix3-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
