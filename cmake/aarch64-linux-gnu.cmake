# Cross build for 64-bit ARM Linux (ground stations on single-board computers)
# with Debian's cross compiler (g++-aarch64-linux-gnu). Programs built here run
# on this machine under qemu user-mode emulation (qemu-user), so ctest in the
# build folder runs the tests by itself.
#   cmake -S . -B build/aarch64 --toolchain cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(PELIX3_TARGET_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${PELIX3_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PELIX3_TARGET_TRIPLE}-g++)

# Libraries and headers for the target live under /usr/<triple>; programs
# (code generators, the emulator) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${PELIX3_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L points the emulator at the target's dynamic loader and C++ runtime.
# Libraries of the target's own Debian packages (SQLite, libsqlite3-dev:arm64)
# lie in /usr/lib/<triple>, beside that architecture's C library, which the
# loader would otherwise find first: LD_LIBRARY_PATH keeps the C library that
# belongs to the loader, which a C library of another build can hang.
find_program(PELIX3_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELIX3_QEMU} -L /usr/${PELIX3_TARGET_TRIPLE}
  -E LD_LIBRARY_PATH=/usr/${PELIX3_TARGET_TRIPLE}/lib)
