# nconvert: the image converter the snapshot starts. It lands beside the
# window program, where the snapshot looks for it first.
add_executable(nconvert
  nconvert_main.cpp
  nconvert_options.cpp
  nconvert_palette.cpp
)
target_link_libraries(nconvert PRIVATE pelix3_export Qt6::Gui)
set_target_properties(nconvert PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
