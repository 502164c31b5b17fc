# pelix3_warnings(target [PLAIN]): the warnings every target of ours is built
# with; PLAIN (the standard-library-only code) adds the checks of implicit
# narrowing and of names hiding others. Set per target, so that third-party
# code built here (GoogleTest from source) keeps its own flags.
function(pelix3_warnings target)
  cmake_parse_arguments(WARN "PLAIN" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(WARN_PLAIN)
    target_compile_options(${target} PRIVATE -Wconversion -Wshadow)
  endif()
  if(PELIX3_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
