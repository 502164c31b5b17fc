#!/usr/bin/env bash
# Set-up, build, run and test on a fresh Debian 12 machine.
#   ./project.sh run    install what is missing, build, start the program
#   ./project.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqcustomplot-dev
  xvfb xauth
  locales libc-l10n
  clang libclang-rt-14-dev
  g++-aarch64-linux-gnu qemu-user googletest
)
JOBS=$(nproc)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  # Wait for another apt run to let go of its lock rather than fail at once.
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
    --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

case "${1:-}" in
  run)
    install_missing
    build build/release -DPELIX3_WITH_BENCH=OFF
    if [ -x build/release/app/pelix3-decoder ]; then
      exec build/release/app/pelix3-decoder
    fi
    build/release/app/pelix3-export --csv build/release/sample.csv samples/sample.log
    echo "Wrote build/release/sample.csv"
    ;;
  test)
    install_missing
    build build/release
    export QT_QPA_PLATFORM=offscreen
    (cd build/release && ctest --output-on-failure -j "$JOBS")
    # The core again under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build/asan -DPELIX3_SANITIZE=ON -DPELIX3_WITH_UI=OFF -DPELIX3_WITH_BENCH=OFF
    (cd build/asan && ctest --output-on-failure -j "$JOBS")
    # The core and its tests for 64-bit ARM with the cross compiler, run
    # under emulation (the toolchain file names the emulator for ctest).
    build build/aarch64 --toolchain cmake/aarch64-linux-gnu.cmake \
      -DPELIX3_WITH_UI=OFF -DPELIX3_WITH_BENCH=OFF -DPELIX3_WITH_FUZZ=OFF
    (cd build/aarch64 && ctest --output-on-failure -j "$JOBS")
    # Each fuzz target for a few seconds from its seeds (needs clang).
    if command -v clang++ >/dev/null; then fuzz/run_fuzz.sh 5; fi
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
