#!/usr/bin/env bash
# Processor time per click on the game's field of 8, 10 and 15, against a Qt widget that
# repaints one cell-sized area.
#
#   bench/ui/clicks.sh [--pin CPU] [--button 1|3] [--other GAME] [BUILD_DIR] [ROUNDS]
#                                                                (defaults: build 10)
#
# Under its own Xvfb, tessellon_xbench (XBench.cpp) starts the game in a working directory
# holding the data files, chooses the size with a click on its item of the main menu, starts
# a game with a click on the start button, and clicks the field's last cell 200 times after
# 20 to warm up (two clicks restore the cell, so the game never ends), each press and each
# release waited for until the damage that covers the cell. Then the same on the cell widget
# of CellWidget.cpp in a window of that game window's size. Game and cell widget take turns,
# size after size, ROUNDS times (with --other, another build of the game takes its turn too).
#
# Prints per size the processor time per click, of all the program's threads and of its main
# thread, against the cell widget's (medians and ranges of the runs, the ratio of the medians
# and the median of each round's own ratio), and the wall time per click. --button 3 clicks
# with the right button. --pin runs the X server, this script and every program on that one
# core: the programs then pay nothing for waking threads on other cores, and the figures
# spread less.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/common.sh"
args=("$@")
bench_options "--pin --button --other" 10 \
    "$0 [--pin CPU] [--button 1|3] [--other GAME] [BUILD_DIR] [ROUNDS]" "$@"
rounds=$count
xbench=$build/bench/ui/tessellon_xbench
game=$build/ui/tessellon
cell=$build/bench/ui/tessellon_cell_widget
bench_need "$xbench" "$game" "$cell" ${other:+"$other"}
bench_own_display "$pin" "$0" "${args[@]}"
xbench=$(readlink -f "$xbench")
game=$(readlink -f "$game")
cell=$(readlink -f "$cell")
[ -z "$other" ] || other=$(readlink -f "$other")
bench_work_dir "$build"

# Appends "CPU_US MAIN_US WALL_US WIDTH HEIGHT FIELD" of one run to the file named.
clicks() { # file xbench-options...
    local file=$work/$1
    shift
    (cd "$work" && "$xbench" clicks --button "$button" "$@") >>"$file"
}

for ((round = 1; round <= rounds; round++)); do
    for item in 0 1 2; do
        clicks "game$item" --menu "$item" -- "$game"
        read -r _ _ _ width height _ < <(tail -n 1 "$work/game$item")
        clicks "cell$item" --window "${width}x$height" -- "$cell" "$width" "$height"
        [ -z "$other" ] || clicks "other$item" --menu "$item" -- "$other"
    done
done

echo "rounds: $rounds; button $button; 200 clicks a run${pin:+; all on core $pin}"
echo "processor time per click in microseconds, median (range) of the runs, against the cell widget:"
sizes=(8 10 15)
for item in 0 1 2; do
    game_file=$work/game$item
    cell_file=$work/cell$item
    echo "  ${sizes[$item]}x${sizes[$item]}: game $(bench_compare 1 "$game_file" "$cell_file")"
    echo "         main thread: game $(bench_compare 2 "$game_file" "$cell_file")"
    [ -z "$other" ] || echo "         $other: $(bench_compare 1 "$work/other$item" "$cell_file")"
    echo "         wall time per click: game $(cut -d' ' -f3 "$game_file" | bench_summary), cell widget $(cut -d' ' -f3 "$cell_file" | bench_summary)"
done
