#!/usr/bin/env bash
# Instructions from start to the main menu's first frame, against the Qt window with one label
# and the empty one: a count rather than a time, so that runs on a busy machine still compare.
#
#   bench/ui/instructions.sh [BUILD_DIR]   (default: build)
#
# Under its own Xvfb, runs the game (in a working directory holding the data files), the
# labelled window of LabelWindow.cpp and the empty window of EmptyWindow.cpp once each under
# callgrind (valgrind), which counts the instructions a program has run when Qt first hands
# its window's pixels to the X server (QWidgetRepaintManager::flush), and ends the program
# there. Prints the counts and the ratios. The count moves by well under 1 % from run to run,
# where start-up.sh's times move by tenths on a loaded machine.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/common.sh"
args=("$@")
bench_options "" 1 "$0 [BUILD_DIR]" "$@"
game=$build/ui/tessellon
label=$build/bench/ui/tessellon_label_window
empty=$build/bench/ui/tessellon_empty_window
bench_need "$game" "$label" "$empty"
command -v valgrind >/dev/null || {
    echo "valgrind is needed (Debian package valgrind)" >&2
    exit 1
}
bench_own_display "" "$0" "${args[@]}"
game=$(readlink -f "$game")
label=$(readlink -f "$label")
empty=$(readlink -f "$empty")
bench_work_dir "$build"

# Prints the instructions the program has run up to its first flush.
count() { # name program
    local out=$work/$1.callgrind
    (cd "$work" && exec valgrind --tool=callgrind --callgrind-out-file="$out" \
        --dump-after='*QWidgetRepaintManager::flush*' "$2" >/dev/null 2>&1) &
    local pid=$! waited=0
    # The first dump is the count; the program has nothing more to show.
    until [ -s "$out.1" ] || ! kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 1200 ] || break
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -s "$out.1" ] || {
        echo "$2 showed nothing within two minutes" >&2
        exit 1
    }
    sed -n 's/^summary: //p' "$out.1"
}

# a / b to three places: a count tells apart what a time cannot.
ratio() { # a b
    awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'
}

g=$(count game "$game")
l=$(count label "$label")
e=$(count empty "$empty")
echo "instructions from start to first pixels (callgrind):"
echo "  game:             $g"
echo "  labelled window:  $l, game against it: $(ratio "$g" "$l")"
echo "  empty window:     $e, game against it: $(ratio "$g" "$e")"
