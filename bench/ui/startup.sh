#!/usr/bin/env bash
# Time from start to the main menu's first pixels, and peak memory, against a Qt window with
# one label and an empty one.
#
#   bench/ui/startup.sh [--pin CPU] [--other GAME] [BUILD_DIR] [RUNS]   (defaults: build 20)
#
# Under its own Xvfb, tessellon_xbench (XBench.cpp) starts the game (in a working directory
# holding the data files), the labelled window of LabelWindow.cpp and the empty window of
# EmptyWindow.cpp in turns, RUNS times each after one round not counted (with --other,
# another build of the game takes its turn too). For each start it times, from the moment before the program is started, the
# first damage on the program's 257 x 217 top-level window (the first pixels drawn) and that
# window's map, reads the processor time the program has had up to the first pixels, and
# its peak resident memory (VmHWM) half a second later. Prints the medians and ranges, and
# the ratios game / labelled window and game / empty window (of the medians, and the median
# of each round's own). --pin runs the X server, this script and every program on one core.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/common.sh"
args=("$@")
bench_options "--pin --other" 20 "$0 [--pin CPU] [--other GAME] [BUILD_DIR] [RUNS]" "$@"
runs=$count
xbench=$build/bench/ui/tessellon_xbench
game=$build/ui/tessellon
label=$build/bench/ui/tessellon_label_window
empty=$build/bench/ui/tessellon_empty_window
bench_need "$xbench" "$game" "$label" "$empty" ${other:+"$other"}
bench_own_display "$pin" "$0" "${args[@]}"
xbench=$(readlink -f "$xbench")
game=$(readlink -f "$game")
label=$(readlink -f "$label")
empty=$(readlink -f "$empty")
[ -z "$other" ] || other=$(readlink -f "$other")
bench_work_dir "$build"

# Appends "FIRST_PIXELS_MS MAP_MS PEAK_KB CPU_MS" of one start of the program to the file named.
start() { # file program
    (cd "$work" && "$xbench" startup -- "$2") >>"$work/$1"
}

# A first round, not counted, warms the caches the later starts find warm.
for ((i = 0; i <= runs; i++)); do
    start game "$game"
    start label "$label"
    start empty "$empty"
    [ -z "$other" ] || start other "$other"
    [ "$i" -gt 0 ] || for file in game label empty other; do rm -f "$work/$file"; done
done

# One figure of the game against the labelled and the empty window (and of the other game).
figure() { # name column unit [format]
    echo "$1, $3:"
    echo "  game against labelled window: $(bench_compare "$2" "$work/game" "$work/label" "${4:-}")"
    echo "  game against empty window:    $(bench_compare "$2" "$work/game" "$work/empty" "${4:-}")"
    [ -z "$other" ] || echo "  $other against labelled window: $(bench_compare "$2" "$work/other" "$work/label" "${4:-}")"
}
echo "runs: $runs each, in turns; median (range)${pin:+; all on core $pin}"
figure "start to first pixels" 1 ms %.1f
figure "start to the window's map" 2 ms %.1f
figure "processor time to first pixels" 4 ms %.1f
figure "peak resident memory" 3 kB
