#!/usr/bin/env python3
"""Compares builds (or settings) on the figures a user feels, in strictly
alternating runs on a noisy machine, and prints the median of each.

Each side is LABEL:BUILD_DIR[:NAME=VALUE,...] (extra environment for that
side). One round runs every side once, in the order given; a side's run is:

  pelix3-export --quiet --csv of LOG, end to end;
  a memory-heavy process that allocates and touches 1 GB, then exits;
  the same export again, right after it;
  ui_bench BM_FirstOpen (first File/Open of a fresh process, one open);
  ui_bench BM_OpenOneLog (later opens of the same log, mean over 0.3 s).

Example, with the log the export runs on:
  build/release/devtools/pelix3-loggen --frames 10000 --seed 1 --spaced --output /tmp/p10k.log
  bench/compare_builds.py --log /tmp/p10k.log --rounds 10 before:build/before after:build/release
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HOG = "b = bytearray(1 << 30)\nb[::4096] = b'\\x01' * len(range(0, 1 << 30, 4096))\n"


def run_measured(argv, env):
    """Wall seconds and the child's rusage (its output is dropped)."""
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execve(argv[0], argv, env)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed")
    return wall, usage


def bench_ms(ui_bench, name, env, extra):
    """Real time of one ui_bench benchmark in ms, and the process's peak RSS."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        argv = [ui_bench, f"--benchmark_filter=^{name}(/|$)", f"--benchmark_out={out.name}",
                "--benchmark_out_format=json"] + extra
        _, usage = run_measured(argv, env)
        with open(out.name) as report:
            result = json.load(report)["benchmarks"][0]
        if result.get("error_occurred"):
            sys.exit(f"{name}: {result.get('error_message')}")
        return result["real_time"], usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--log", required=True, help="the log pelix3-export converts")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--no-window", action="store_true", help="skip the ui_bench runs")
    parser.add_argument("sides", nargs="+", help="LABEL:BUILD_DIR[:NAME=VALUE,...]")
    args = parser.parse_args()

    sides = []
    for spec in args.sides:
        label, build, *settings = spec.split(":", 2)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C")
        for setting in (settings[0].split(",") if settings else []):
            name, value = setting.split("=", 1)
            env[name] = value
        sides.append((label, os.path.abspath(build), env))

    figures = {label: {} for label, _, _ in sides}

    def note(label, key, value):
        figures[label].setdefault(key, []).append(value)

    scratch = tempfile.mkdtemp(prefix="pelix3_compare_")
    for round_number in range(args.rounds):
        for label, build, env in sides:
            export = [f"{build}/app/pelix3-export", "--quiet", "--csv",
                      f"{scratch}/out.csv", args.log]
            wall, usage = run_measured(export, env)
            note(label, "export ms", wall * 1e3)
            note(label, "export sys ms", usage.ru_stime * 1e3)
            note(label, "export peak RSS MB", usage.ru_maxrss / 1024)
            subprocess.run([sys.executable, "-c", HOG], check=True)
            wall, usage = run_measured(export, env)
            note(label, "export after hog ms", wall * 1e3)
            note(label, "export after hog sys ms", usage.ru_stime * 1e3)
            if not args.no_window:
                ui_bench = f"{build}/bench/ui_bench"
                ms, rss = bench_ms(ui_bench, "BM_FirstOpen", env, [])
                note(label, "first open ms", ms)
                note(label, "window peak RSS MB", rss / 1024)
                ms, _ = bench_ms(ui_bench, "BM_OpenOneLog", env, ["--benchmark_min_time=0.3"])
                note(label, "later open ms", ms)
        print(f"round {round_number + 1}/{args.rounds} done", file=sys.stderr)

    keys = list(figures[sides[0][0]].keys())
    width = max(len(label) for label, _, _ in sides)
    print(f"medians of {args.rounds} alternating rounds")
    print(f"{'':{width}}  " + "  ".join(f"{key:>24}" for key in keys))
    for label, _, _ in sides:
        cells = [f"{statistics.median(figures[label][key]):24.2f}" for key in keys]
        print(f"{label:{width}}  " + "  ".join(cells))


if __name__ == "__main__":
    main()
