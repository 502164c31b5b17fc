# pelix3-loggen: the synthetic log generator, and the generator itself as a
# library for tests and benchmarks.
add_library(pelix3_log_generator STATIC ${CMAKE_CURRENT_SOURCE_DIR}/log_generator.cpp)
target_link_libraries(pelix3_log_generator PUBLIC pelix3_frame_encoder)

add_executable(pelix3-loggen ${CMAKE_CURRENT_SOURCE_DIR}/loggen_main.cpp)
target_link_libraries(pelix3-loggen PRIVATE pelix3_log_generator pelix3_export)
