# pelix3-export: the headless tool (no Qt). One file per export mode beside
# the shared option parsing.
add_executable(pelix3-export
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export_tool_run.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/csv_export_command.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tlm_export_command.cpp
)
target_link_libraries(pelix3-export PRIVATE pelix3_export)
target_compile_definitions(pelix3-export PRIVATE PELIX3_VERSION="${PROJECT_VERSION}")
install(TARGETS pelix3-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
