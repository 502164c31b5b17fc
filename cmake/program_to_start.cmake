# Tests that start one of the built programs themselves, rather than through
# ctest, are given its path by pelix3_program_to_start. In a cross build the
# program cannot run here directly, so they are given a small script that
# starts it under the emulator instead.
# A test that runs its own copy of a program (as another user, who may not
# reach the build folder) is given the program's file and
# PELIX3_EMULATOR_WORDS: the emulator's command line in a cross build, its
# words separated by spaces, and empty in a native build.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " PELIX3_EMULATOR_WORDS)
function(pelix3_program_to_start out_var target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out_var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(script ${CMAKE_BINARY_DIR}/emulated/${target})
  set(${out_var} ${script} PARENT_SCOPE)
  # Written once, however many tests ask for it.
  get_property(written GLOBAL PROPERTY PELIX3_START_SCRIPT_${target})
  if(written)
    return()
  endif()
  set_property(GLOBAL PROPERTY PELIX3_START_SCRIPT_${target} TRUE)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
  file(GENERATE OUTPUT ${script}
       CONTENT "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endfunction()
