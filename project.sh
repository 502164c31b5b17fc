#!/usr/bin/env bash
# Set-up, build, run and test on a fresh Debian 12 machine.
#   ./project.sh run       install what is missing, build, start the program
#   ./project.sh test      install what is missing, build, run every test
#   ./project.sh test --quick   the release build and its unit tests only
#   ./project.sh package   install what is missing, build the Debian package
# Each command has its own build folder and states all its options, so what
# one command configured never changes what another builds.
set -euo pipefail
cd "$(dirname "$0")"
# Installed and packed folders must be open to every user, whatever the
# caller's own umask.
umask 022

# What each command needs; a command installs only its own lists.
BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libqcustomplot-dev libsqlite3-dev)
# GoogleTest and Google Benchmark; the format check; the German locale and
# messages the export tool's locale tests compile; the PDF text reader the
# chart's picture test reads its PDF with; clang and its fuzzing runtime; the
# aarch64 cross compiler, its emulator and GoogleTest's sources for the cross
# build (its SQLite is in TARGET_PACKAGES); Ninja, which builds the tests'
# trees.
TEST_PACKAGES=(
  ninja-build
  libgtest-dev libbenchmark-dev
  clang-format
  poppler-utils
  locales libc-l10n
  clang libclang-rt-dev
  g++-aarch64-linux-gnu qemu-user googletest
)
# Libraries built for the cross build's target, from Debian's arm64
# architecture (enabled by enable_target_architecture).
TARGET_ARCHITECTURE=arm64
TARGET_PACKAGES=(libsqlite3-dev:$TARGET_ARCHITECTURE)
# The package is made by CPack, whose dependency scan needs file.
INSTALL_CHECK_PACKAGES=(desktop-file-utils appstream shared-mime-info file)
LINT_PACKAGES=(file lintian)

# Every build folder, named once: the program alone (run, package),
# everything with its tests (test), the core and its tests under the
# sanitizers with the fuzz targets (clang), and the core for aarch64.
PROGRAM_BUILD=build/program
TEST_BUILD=build/release
SANITIZE_BUILD=build/sanitize
AARCH64_BUILD=build/aarch64
PROGRAM_OPTIONS=(-DPELIX3_WITH_UI=ON -DBUILD_TESTING=OFF -DPELIX3_WITH_BENCH=OFF)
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

# Lets apt install packages built for the cross build's target. Added once;
# install_missing then reads the package lists again, as the new packages
# are missing.
enable_target_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$TARGET_ARCHITECTURE" && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Enabling the $TARGET_ARCHITECTURE architecture for the cross build's libraries"
  $sudo dpkg --add-architecture "$TARGET_ARCHITECTURE"
}

# Every C++ file of the project (the build folders aside) is laid out as
# .clang-format says.
check_format() {
  find . -path ./build -prune -o -path ./.git -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | xargs -0 clang-format --dry-run --Werror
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
    exec "$PROGRAM_BUILD/app/pelix3-decoder"
    ;;
  test)
    case "${2:-}" in
      "") quick=false ;;
      --quick) quick=true ;;
      *)
        echo "usage: $0 test [--quick]" >&2
        exit 2
        ;;
    esac
    if $quick; then
      install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    else
      enable_target_architecture
      install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${INSTALL_CHECK_PACKAGES[@]}" \
        "${TARGET_PACKAGES[@]}"
    fi
    # New build folders are Ninja's, which compiles a program's files while
    # the libraries it links are still being built.
    export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
    build "$TEST_BUILD" "${TEST_OPTIONS[@]}"
    export QT_QPA_PLATFORM=offscreen
    if $quick; then
      # Day-to-day: the tests of the release build, without the benchmarks.
      (cd "$TEST_BUILD" && ctest --output-on-failure -j "$JOBS" -LE bench)
      exit 0
    fi
    check_format
    (cd "$TEST_BUILD" && ctest --output-on-failure -j "$JOBS")
    check_install "$TEST_BUILD"
    # The core and its tests again under AddressSanitizer and
    # UndefinedBehaviorSanitizer, built by clang with the fuzz targets.
    build "$SANITIZE_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DPELIX3_SANITIZE=ON -DPELIX3_WITH_FUZZ=ON \
      -DPELIX3_WITH_UI=OFF -DBUILD_TESTING=ON -DPELIX3_WITH_BENCH=OFF -DPELIX3_WERROR=ON
    (cd "$SANITIZE_BUILD" && ctest --output-on-failure -j "$JOBS")
    # The core and its tests for 64-bit ARM with the cross compiler, run
    # under emulation (the toolchain file names the emulator for ctest).
    build "$AARCH64_BUILD" --toolchain cmake/aarch64-linux-gnu.cmake \
      -DPELIX3_WITH_UI=OFF -DPELIX3_WITH_BENCH=OFF -DPELIX3_WITH_FUZZ=OFF -DPELIX3_WERROR=ON
    (cd "$AARCH64_BUILD" && ctest --output-on-failure -j "$JOBS")
    # Each fuzz target for a few seconds from its seeds.
    PELIX3_FUZZ_BUILD_DIR="$PWD/$SANITIZE_BUILD" fuzz/run_fuzz.sh 5
    ;;
  package)
    install_missing "${BUILD_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
    build "$PROGRAM_BUILD" "${PROGRAM_OPTIONS[@]}"
    deb=$(make_package "$PROGRAM_BUILD")
    lintian --fail-on error "$deb"
    echo "Built $deb"
    ;;
  *)
    echo "usage: $0 run|test [--quick]|package" >&2
    exit 2
    ;;
esac
