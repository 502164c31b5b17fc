#!/usr/bin/env bash
# Set-up, build, run and test on a fresh Debian 12 machine.
#   ./project.sh run       install what is missing, build, start the program
#   ./project.sh test      install what is missing, build, run every test
#   ./project.sh package   install what is missing, build the Debian package
# Each command has its own build folder and states all its options, so what
# one command configured never changes what another builds.
set -euo pipefail
cd "$(dirname "$0")"
# Installed and packed folders must be open to every user, whatever the
# caller's own umask.
umask 022

# What each command needs; a command installs only its own lists.
BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libqcustomplot-dev)
TEST_PACKAGES=(
  clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  locales libc-l10n
  clang libclang-rt-14-dev
  g++-aarch64-linux-gnu qemu-user googletest
)
INSTALL_CHECK_PACKAGES=(desktop-file-utils appstream shared-mime-info file)
LINT_PACKAGES=(file lintian)

# The program alone (run, package) and everything with its tests (test).
PROGRAM_BUILD=build/program
PROGRAM_OPTIONS=(-DPELIX3_WITH_UI=ON -DBUILD_TESTING=OFF -DPELIX3_WITH_BENCH=OFF)
TEST_BUILD=build/release
# The tests' builds fail on any compiler warning.
TEST_OPTIONS=(-DPELIX3_WITH_UI=ON -DBUILD_TESTING=ON -DPELIX3_WITH_BENCH=ON -DPELIX3_WERROR=ON)
JOBS=$(nproc)

install_missing() {  # install_missing PACKAGE...
  local missing=()
  for p in "$@"; do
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

make_package() {  # make_package DIR: the .deb of the build in DIR, its path printed
  (cd "$1" && cpack -G DEB >/dev/null)
  ls "$1"/pelix3-decoder_*.deb
}

# The installed program as a user gets it: installed into a staging folder,
# checked from there, then packed into the .deb.
check_install() {  # check_install DIR
  local dir=$1
  local stage=$PWD/$dir/stage
  rm -rf "$stage"
  DESTDIR="$stage" cmake --install "$dir" --prefix /usr >/dev/null
  echo "Installed into $stage:"
  (cd "$stage" && find . -type f | sort)
  # The converter belongs to the window, not on the user's search path.
  test -x "$stage/usr/libexec/pelix3/nconvert"
  test ! -e "$stage/usr/bin/nconvert"
  "$stage/usr/bin/pelix3-export" --version
  # The installed window, offscreen, with a log on its command line and the
  # user's conf.ini: its snapshot lands in that file's IMAGE_PATH as a PNG
  # made by the converter in libexec (a plugin built with the tests presses
  # the button).
  tests/app/check_installed_window.sh "$stage/usr" "$dir/plugins" samples/sample.log
  "$stage/usr/bin/pelix3-export" --quiet --csv "$stage/sample.csv" samples/sample.log
  desktop-file-validate "$stage"/usr/share/applications/*.desktop
  appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
  # The log file type compiles (the tool reports a broken file but exits 0).
  update-mime-database "$stage/usr/share/mime" >/dev/null 2>&1
  grep -q ':text/x-pelix3-log:\*\.kss$' "$stage/usr/share/mime/globs2" ||
    { echo "the log file type in data/pelix3-log.xml did not compile" >&2; return 1; }
  local deb
  deb=$(make_package "$dir")
  dpkg-deb -I "$deb"
  dpkg-deb -c "$deb"
}

case "${1:-}" in
  run)
    install_missing "${BUILD_PACKAGES[@]}"
    build "$PROGRAM_BUILD" "${PROGRAM_OPTIONS[@]}"
    if [ -x "$PROGRAM_BUILD/app/pelix3-decoder" ]; then
      exec "$PROGRAM_BUILD/app/pelix3-decoder"
    fi
    "$PROGRAM_BUILD/app/pelix3-export" --csv "$PROGRAM_BUILD/sample.csv" samples/sample.log
    echo "Wrote $PROGRAM_BUILD/sample.csv"
    ;;
  test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${INSTALL_CHECK_PACKAGES[@]}"
    build "$TEST_BUILD" "${TEST_OPTIONS[@]}"
    export QT_QPA_PLATFORM=offscreen
    (cd "$TEST_BUILD" && ctest --output-on-failure -j "$JOBS")
    check_install "$TEST_BUILD"
    # The core again under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build/asan -DPELIX3_SANITIZE=ON -DPELIX3_WITH_UI=OFF -DBUILD_TESTING=ON \
      -DPELIX3_WITH_BENCH=OFF -DPELIX3_WERROR=ON
    (cd build/asan && ctest --output-on-failure -j "$JOBS")
    # The core and its tests for 64-bit ARM with the cross compiler, run
    # under emulation (the toolchain file names the emulator for ctest).
    build build/aarch64 --toolchain cmake/aarch64-linux-gnu.cmake \
      -DPELIX3_WITH_UI=OFF -DPELIX3_WITH_BENCH=OFF -DPELIX3_WITH_FUZZ=OFF -DPELIX3_WERROR=ON
    (cd build/aarch64 && ctest --output-on-failure -j "$JOBS")
    # Each fuzz target for a few seconds from its seeds (needs clang).
    if command -v clang++ >/dev/null; then fuzz/run_fuzz.sh 5; fi
    ;;
  package)
    install_missing "${BUILD_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
    build "$PROGRAM_BUILD" "${PROGRAM_OPTIONS[@]}"
    deb=$(make_package "$PROGRAM_BUILD")
    lintian --fail-on error "$deb"
    echo "Built $deb"
    ;;
  *)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
