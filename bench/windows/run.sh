#!/usr/bin/env bash
# The Windows build's benchmarks under Wine: start-up against a minimal Win32 window, the
# processor time of the 15 x 15 win animation, and the size and imports of the game's exe.
#
#   bench/windows/run.sh [--cores LIST] [--runs N] [--wins N] [WINDOWS_BUILD] [LINUX_BUILD]
#                        (defaults: the last two cores, 15 runs, 5 wins, build/windows, build)
#
# Builds only what it runs: the game, the minimal window (MinimalWindow.cpp, also built with
# the common controls 6 that every program on the toolkit starts with) and the play
# benchmark (bench/ui/PlayBench.cpp) in the Windows build (turning its benchmarks on), and
# the X client tessellon_xbench (bench/ui/XBench.cpp) in the Linux build. Joins the Windows
# build's Wine prefix when scripts/wine.sh has started it, else starts it (and stops it at
# the end), so that creating the prefix is never counted. The prefix's processes, its Xvfb
# and everything measured run on the cores given.
#
# A hidden instance of the minimal window stays up during the runs: it keeps Wine's desktop
# process (explorer.exe) alive, as a Windows session has its desktop running. Without it
# every program's start would also pay for starting the desktop, about 100 ms.
#
# Start-up: tessellon_xbench starts the game stripped, as a player gets it without debugging
# sections (the build's copy carries 11 MiB of them, which Wine reads in at load), in a
# working directory holding the data files, the minimal window and the minimal window with
# common controls 6 in turns, RUNS times each after one round not counted, and times from the
# moment before the exec to the first damage on the program's top-level X window of the main
# menu's frame size (WINE_FRAME, 263x242 in this prefix: client 257 x 217 and the frame Wine
# draws itself, as there is no window manager). Wine paints into a surface of its own and
# copies to the X window what has been painted whenever the program goes idle: the first
# damage carries the frame and the client's background, for both programs alike (the minimal
# window's label comes with it; the game's controls and title follow within some 25 ms). It
# also prints the map, the processor time of the program's process up to the first pixels and
# its peak memory. The second yardstick shows what starting the common controls costs by
# itself (their library registers its window classes and reads the theme settings before the
# program's first line runs); the game uses them for its buttons, hints and status bar.
#
# Win animation: the play benchmark plays a 15 x 15 puzzle through the toolkit's test driver
# and times the winning click, which runs the whole win sequence; it prints the wall time and
# its process's own processor time (GetProcessTimes, which Wine counts in 10 ms ticks).
# Meanwhile this script, from cores other than theirs, samples every 20 ms the scheduler
# statistics (/proc/PID/task/*/schedstat, ns on the processor) of the game's process, the
# wineserver and the Xvfb. The line the benchmark prints as the animation ends marks its end;
# its wall time back from there marks its start (read between the two samples around it).
# The prefix's other processes (the desktop, the services) stay under 1 ms an animation:
# reading their dozens of threads every 20 ms would cost more than they do, so they are left
# out.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source-path=SCRIPTDIR/../ui
source "$root/bench/ui/common.sh"

bench_core_options 15 5 "$0 [--cores LIST] [--runs N] [--wins N] [WINDOWS_BUILD] [LINUX_BUILD]" "$@"
win=${first:-build/windows}
linux=${second:-build}
frame=${WINE_FRAME:-263x242}
pin=(taskset -c "$cores")
# The cores of the list given (as taskset writes them: 1,3-5), one a line.
expand_cores() { # list
    tr ',' '\n' <<<"$1" | awk -F- '{for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c}'
}
# This script samples while the programs run: it keeps off their cores where there are others.
mine=$(taskset -pc $$ | sed 's/.*: //')
rest=$(grep -vxFf <(expand_cores "$cores") <(expand_cores "$mine") | paste -sd, || true)
[ -z "$rest" ] || taskset -pc "$rest" $$ >/dev/null

# ---- what it runs ----

if [ ! -f "$win/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$win" --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELLON_BUILD_BENCH=ON >/dev/null
elif ! grep -qx 'TESSELLON_BUILD_BENCH:BOOL=ON' "$win/CMakeCache.txt"; then
    cmake -S "$root" -B "$win" -DTESSELLON_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$win" --parallel 5 --target tessellon tessellon_minimal_window \
    tessellon_minimal_common_controls \
    tessellon_play_bench >/dev/null
[ -f "$linux/CMakeCache.txt" ] || {
    echo "configure the Linux build $linux first (./test.sh does)" >&2
    exit 1
}
cmake --build "$linux" --parallel 5 --target tessellon_xbench >/dev/null
win=$(cd "$win" && pwd)
xbench=$(readlink -f "$linux/bench/ui/tessellon_xbench")
game=$win/tessellon.exe
minimal=$win/bench/windows/tessellon_minimal_window.exe
controls=$win/bench/windows/tessellon_minimal_common_controls.exe
play=$win/bench/windows/tessellon_play_bench.exe
bench_need "$xbench" "$game" "$minimal" "$controls" "$play"

# ---- the prefix ----

prefix=$win/wine/prefix
started=
keeper=
bench_work_dir "$win"
cleanup() {
    if [ -n "$keeper" ]; then
        kill "$keeper" 2>/dev/null || true
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$keeper" 2>/dev/null || break
            sleep 0.2
        done
        kill -9 "$keeper" 2>/dev/null || true
    fi
    [ -z "$started" ] || "$root/scripts/wine.sh" stop "$win"
    rm -rf "$work"
}
trap cleanup EXIT

# The processes of the prefix (their environment names it), one a line.
prefix_pids() {
    grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}
# True when a process of the prefix has the command name given (a pattern).
prefix_has() { # comm-pattern
    local pid
    for pid in $(prefix_pids); do
        # shellcheck disable=SC2053 # a pattern
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) == $1 ]] && return 0
    done
    return 1
}
xvfb_pid() {
    cat "$win/wine/xvfb.pid" 2>/dev/null || true
}
xvfb=$(xvfb_pid)
if [ -n "$xvfb" ] && [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ] && prefix_has 'wineserver*'; then
    # Joined: the prefix's processes move to the cores given.
    for pid in "$xvfb" $(prefix_pids); do
        taskset -a -p -c "$cores" "$pid" >/dev/null 2>&1 || true
    done
else
    "${pin[@]}" "$root/scripts/wine.sh" start "$win"
    started=1
    xvfb=$(xvfb_pid)
fi
DISPLAY=$(cat "$win/wine/display")
export DISPLAY
(cd "$work" && exec "${pin[@]}" "$root/scripts/wine.sh" run "$win" "$minimal" --hidden) \
    </dev/null >/dev/null 2>&1 &
keeper=$!
# Fails unless the hidden window still runs, and with it the desktop.
keeper_alive() {
    kill -0 "$keeper" 2>/dev/null || {
        echo "the hidden minimal window that keeps the desktop up has ended" >&2
        exit 1
    }
}
# The desktop is up once its explorer.exe runs.
for ((i = 0; ; i++)); do
    keeper_alive
    prefix_has explorer.exe && break
    [ "$i" -lt 100 ] || {
        echo "Wine's desktop did not start" >&2
        exit 1
    }
    sleep 0.1
done

# ---- the exe ----

"x86_64-w64-mingw32-strip" -o "$work/stripped.exe" "$game"
size=$(stat -c %s "$work/stripped.exe")
mapfile -t imports < <(x86_64-w64-mingw32-objdump -p "$game" | sed -n 's/^\tDLL Name: //p')
foreign=()
for dll in "${imports[@]}"; do
    # A system DLL is one the prefix's system folder holds (Wine's own, as Windows's).
    [ -n "$(find "$prefix/drive_c/windows/system32" -maxdepth 1 -iname "$dll" -print -quit)" ] ||
        foreign+=("$dll")
done
echo "tessellon.exe: $(awk -v s="$size" 'BEGIN {printf "%.2f MiB (%d bytes)", s / 1048576, s}') stripped," \
    "$(awk -v s="$(stat -c %s "$game")" 'BEGIN {printf "%.2f MiB", s / 1048576}') as built"
echo "  imports ${#imports[@]} DLLs: ${imports[*]}"
if [ "${#foreign[@]}" -eq 0 ]; then
    echo "  every one a system DLL"
else
    echo "  not system DLLs: ${foreign[*]}"
fi

# ---- start to the main menu's first pixels ----

# Appends "FIRST_PIXELS_MS MAP_MS PEAK_KB CPU_MS" of one start of the program to the file named.
# Each measured start follows a start of the same program, not counted: a start is quicker
# by a sixth or more right after another program that used the common controls, so counting
# every start would make the figures depend on the order of the turns.
start() { # file exe
    local file
    for file in warm "$1"; do
        (cd "$work" && "${pin[@]}" "$xbench" startup --window "$frame" -- \
            "$root/scripts/wine.sh" run "$win" "$2") >>"$work/$file"
    done
}
for ((i = 0; i <= runs; i++)); do
    start game "$work/stripped.exe"
    start minimal "$minimal"
    start controls "$controls"
    [ "$i" -gt 0 ] || rm -f "$work/game" "$work/minimal" "$work/controls"
done
keeper_alive
echo "start-up under Wine: $runs runs each, in turns; median (range); cores $cores"
echo "  start to first pixels, ms:      game against minimal window: $(bench_compare 1 "$work/game" "$work/minimal" %.1f)"
echo "  start to the window's map, ms:  game against minimal window: $(bench_compare 2 "$work/game" "$work/minimal" %.1f)"
echo "  processor time to first pixels, ms (the program's process): $(bench_compare 4 "$work/game" "$work/minimal" %.1f)"
echo "  peak resident memory, kB:       game against minimal window: $(bench_compare 3 "$work/game" "$work/minimal")"
echo "  the same window with common controls 6 (what the toolkit starts with), against the minimal window,"
echo "    and the game against it:"
echo "    first pixels, ms: $(bench_compare 1 "$work/controls" "$work/minimal" %.1f)"
echo "    game, ms:         $(bench_compare 1 "$work/game" "$work/controls" %.1f)"

# ---- processor time of the win animation ----

# Sets `sum` to the nanoseconds on the processor of every thread of the processes given.
cpu_sum() { # pids...
    local pid file ns rest
    sum=0
    for pid in "$@"; do
        for file in /proc/"$pid"/task/*/schedstat; do
            { read -r ns rest <"$file"; } 2>/dev/null && sum=$((sum + ns))
        done
    done
    return 0
}

# Milliseconds the series named (of `times`, nanoseconds) grew from time `from` (microseconds,
# read on the line between the two samples around it) to the sample at index `end`.
spent() { # series-name from
    local -n series=$1
    local from=$2 i before=${series[0]}
    for ((i = 1; i < ${#times[@]}; i++)); do
        if [ "${times[i]}" -ge "$from" ]; then
            local t0=${times[i - 1]} t1=${times[i]} v0=${series[i - 1]} v1=${series[i]}
            before=$((v0 + (v1 - v0) * (from - t0) / (t1 - t0)))
            break
        fi
    done
    awk -v a="$before" -v b="${series[end]}" 'BEGIN {printf "%.1f", (b - a) / 1e6}'
}

# One sample of every series, now.
sample() {
    times+=("${EPOCHREALTIME/./}")
    cpu_sum "$gamepid" && gamens+=("$sum")
    cpu_sum "$server" && serverns+=("$sum")
    cpu_sum "$xvfb" && xvfbns+=("$sum")
    cpu_sum "$BASHPID" && selfns+=("$sum")
}

# Plays one win and appends "WALL_MS GAME_MS SELF_MS SERVER_MS XVFB_MS SAMPLER_MS" to the file
# `wins`: wall time, the game's process by its scheduler statistics and by its own reading,
# the wineserver, the X server and this script's sampling.
win_once() {
    local out line buf='' wall='' self='' pid
    end=-1 server=''
    for pid in $(prefix_pids); do
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) != wineserver* ]] || server=$pid
    done
    exec {out}< <(cd "$work" && exec "${pin[@]}" "$root/scripts/wine.sh" run "$win" "$play" win 2>/dev/null)
    gamepid=$!
    times=() gamens=() serverns=() xvfbns=() selfns=()
    sample
    while :; do
        if read -r -t 0.02 -u "$out" line; then
            line=$buf$line
            buf=
            sample
            if [[ $line =~ ^win\ 15x15:\ wall\ ([0-9]+)\ ms,\ cpu\ ([0-9.]+)\ ms ]]; then
                wall=${BASH_REMATCH[1]}
                self=${BASH_REMATCH[2]}
                end=$((${#times[@]} - 1))
            fi
        elif [ $? -gt 128 ]; then
            buf+=$line
            [ "$end" -ge 0 ] || sample
        else
            break
        fi
    done
    exec {out}<&-
    wait "$gamepid" || {
        echo "the play benchmark failed" >&2
        return 1
    }
    [ -n "$wall" ] || {
        echo "the play benchmark printed no win" >&2
        return 1
    }
    local from=$((times[end] - wall * 1000))
    echo "$wall $(spent gamens "$from") $self $(spent serverns "$from")" \
        "$(spent xvfbns "$from") $(spent selfns "$from")" >>"$work/wins"
}
for ((i = 1; i <= wins; i++)); do
    win_once
done
percent() { # column
    cut -d' ' -f"$1" "$work/wins" | paste -d' ' - <(cut -d' ' -f1 "$work/wins") |
        awk '{printf "%.3f\n", 100 * $1 / $2}' | bench_summary %.2f
}
column() { # column
    cut -d' ' -f"$1" "$work/wins" | bench_summary %.1f
}
keeper_alive
echo "15x15 win animation under Wine: $wins wins; median (range); cores $cores"
echo "  wall time, ms:                      $(column 1)"
echo "  game's process (scheduler), ms:     $(column 2), $(percent 2) % of wall"
echo "  game's process (GetProcessTimes):   $(column 3), $(percent 3) % of wall"
echo "  wineserver, ms:                     $(column 4), $(percent 4) % of wall"
echo "  game and wineserver, % of wall:     $(cut -d' ' -f1,2,4 "$work/wins" |
    awk '{printf "%.3f\n", 100 * ($2 + $3) / $1}' | bench_summary %.2f)"
echo "  Xvfb, ms:                           $(column 5)"
echo "  this script's sampling, ms:         $(column 6)"
