#!/usr/bin/env bash
# Time from start to the main menu on screen, and peak memory, against an empty Qt window.
#
#   bench/ui/startup.sh [BUILD_DIR] [RUNS]      (defaults: build 20)
#
# Under its own Xvfb, starts the game (in a working directory holding the data files) and
# the empty window of bench/ui/EmptyWindow.cpp, in turns, RUNS times each. A program is
# "on screen" once its 257 x 217 top-level window is viewable, found by polling xwininfo;
# its peak resident memory (VmHWM) is read half a second later, after the first paint.
# Prints the median of each and the ratio game / empty window.
set -euo pipefail
build=${1:-build}
runs=${2:-20}
game=$build/ui/tessellon
empty=$build/bench/ui/tessellon_empty_window
data=$(cd "$(dirname "$0")/../../data" && pwd)
for program in "$game" "$empty"; do
    [ -x "$program" ] || {
        echo "build $program first" >&2
        exit 1
    }
done
command -v xwininfo >/dev/null || {
    echo "xwininfo is needed (Debian package x11-utils)" >&2
    exit 1
}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build" "$runs"
fi
game=$(readlink -f "$game")
empty=$(readlink -f "$empty")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/*.bmp "$data"/*.png "$work"/
cp "$data"/*.hlp "$work"/ 2>/dev/null || true

# Prints "milliseconds-to-screen peak-kB" for one start of $1 whose window is titled $2.
measure() {
    local program=$1 title=$2 start pid id now rss
    start=$(date +%s%N)
    (cd "$work" && exec "$program") >/dev/null 2>&1 &
    pid=$!
    while :; do
        id=$(xwininfo -root -tree 2>/dev/null |
            sed -n "s/^ *\(0x[0-9a-f]*\) \"$title\": .* 257x217+.*/\1/p" | head -n 1)
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            now=$(date +%s%N)
            break
        fi
        kill -0 "$pid" 2>/dev/null || {
            echo "$program ended before its window showed" >&2
            exit 1
        }
    done
    sleep 0.5
    rss=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((now - start) / 1000000)) $rss"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$work/game.txt"
: >"$work/empty.txt"
for ((i = 1; i <= runs; i++)); do
    measure "$game" Tessellon >>"$work/game.txt"
    measure "$empty" EmptyWindow >>"$work/empty.txt"
done
game_ms=$(cut -d' ' -f1 "$work/game.txt" | median)
empty_ms=$(cut -d' ' -f1 "$work/empty.txt" | median)
game_kb=$(cut -d' ' -f2 "$work/game.txt" | median)
empty_kb=$(cut -d' ' -f2 "$work/empty.txt" | median)
echo "runs: $runs each (medians)"
echo "start to main menu on screen: game $game_ms ms, empty window $empty_ms ms, ratio $(awk -v a="$game_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a / b}')"
echo "peak resident memory:         game $game_kb kB, empty window $empty_kb kB, ratio $(awk -v a="$game_kb" -v b="$empty_kb" 'BEGIN {printf "%.2f", a / b}')"
