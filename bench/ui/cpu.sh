#!/usr/bin/env bash
# Processor time of the game while it animates a 15 x 15 win and while an idle game ticks.
#
#   bench/ui/cpu.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]      (defaults: build 3 120)
#
# Runs tessellon_play_bench (bench/ui/PlayBench.cpp) under its own Xvfb: it plays a puzzle
# with real mouse events on the real windows and the real clock, and measures its own
# whole-process user+system time (getrusage) around the winning click, then around S
# seconds of a game left alone. The win animation lasts about 6.7 s; its processor time
# should stay under 1 % of that.
set -euo pipefail
build=${1:-build}
runs=${2:-3}
idle=${3:-120}
bench=$build/bench/ui/tessellon_play_bench
[ -x "$bench" ] || {
    echo "build $bench first: cmake --build $build --target tessellon_play_bench" >&2
    exit 1
}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build" "$runs" "$idle"
fi
# The bench's own errors stay visible; only Qt's note about a missing runtime folder goes.
run_bench() {
    "$bench" "$@" 2> >(grep -v '^QStandardPaths: XDG_RUNTIME_DIR' >&2)
}
for ((i = 1; i <= runs; i++)); do
    run_bench win
done
run_bench idle "$idle"
