#!/usr/bin/env bash
# Builds the fuzz targets with clang (when not built yet) and runs each one
# for a short, bounded time from its seed corpus, as many at a time as there
# are processors; the decoder's target runs once per processor tier
# (PELIX3_CPU_TIER), so that its portable and vector loops are all fuzzed on
# one machine. Fails when any target finds
# a crash, a sanitizer report, a leak or a hang; the input that did it is kept
# under <build>/fuzz/artifacts/.
#   fuzz/run_fuzz.sh [SECONDS_PER_TARGET] [extra libFuzzer options...]
# The build directory is $PELIX3_FUZZ_BUILD_DIR, by default build/fuzz; a build
# configured elsewhere (project.sh's sanitizer build) must have
# PELIX3_SANITIZE and PELIX3_WITH_FUZZ on and clang as its compiler.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
shift $(($# > 0 ? 1 : 0))
build=${PELIX3_FUZZ_BUILD_DIR:-$root/build/fuzz}

if ! command -v clang++ >/dev/null; then
  echo "run_fuzz.sh: clang++ not found, fuzzing skipped" >&2
  exit 0
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DPELIX3_SANITIZE=ON -DPELIX3_WITH_FUZZ=ON -DPELIX3_WITH_UI=OFF -DPELIX3_WITH_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_all -j "$(nproc)" >/dev/null

out=$build/fuzz
mkdir -p "$out/artifacts" "$out/logs"
rm -f "$out"/logs/*.failed
# run_target NAME TIER: one run of a built target, TIER in its environment
# (empty: the best tier the processor has). Runs side by side, so a failure
# is left as logs/<run>.failed and its report printed in one piece.
run_target() {
  local name=$1 tier=$2
  local binary=$out/$name
  local run=$name${tier:+.$tier}
  local corpus=$out/corpus/${name#fuzz_}
  mkdir -p "$corpus"
  local log=$out/logs/$run.log
  # New inputs go to the first folder (kept between runs); the seeds are read.
  if PELIX3_CPU_TIER=$tier "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$out/artifacts/$run-" "${options[@]}" \
    "$corpus" "$out/seeds/${name#fuzz_}" >"$log" 2>&1; then
    local runs cov
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    echo "$run: ok, ${runs:-?} runs, ${cov:-cov: ?}"
  else
    printf '%s: FAILED (log %s)\n%s\n' "$run" "$log" "$(tail -n 30 "$log")"
    touch "$out/logs/$run.failed"
  fi
}
options=("$@")
parallel=$(nproc)
start() {  # start NAME TIER: run_target in the background, once a processor is free
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  run_target "$1" "$2" &
}
for source in "$root"/fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  if [ ! -x "$out/$name" ]; then
    echo "$name: not built, skipped"
    continue
  fi
  if [ "$name" = fuzz_log_decoder ]; then
    for tier in portable ssse3 avx2; do start "$name" "$tier"; done
  else
    start "$name" ""
  fi
done
wait
failed=()
for marker in "$out"/logs/*.failed; do
  if [ -e "$marker" ]; then failed+=("$(basename "$marker" .failed)"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
