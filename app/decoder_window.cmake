# pelix3-decoder: the window program.
add_executable(pelix3-decoder
  ${CMAKE_CURRENT_SOURCE_DIR}/decoder_window_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decoder_window_options.cpp)
target_link_libraries(pelix3-decoder PRIVATE pelix3_ui pelix3_version)
install(TARGETS pelix3-decoder RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
