# nconvert: the image converter the snapshot starts. In the build it lands
# beside the window program, where the snapshot looks for it first; installed
# it goes to the helper folder, off the user's search path.
add_executable(nconvert
  nconvert_main.cpp
  nconvert_options.cpp
  nconvert_palette.cpp
)
target_link_libraries(nconvert PRIVATE pelix3_export Qt6::Gui)
set_target_properties(nconvert PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
install(TARGETS nconvert RUNTIME DESTINATION ${PELIX3_HELPER_INSTALL_DIR})
