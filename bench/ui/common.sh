# shellcheck shell=bash
# What the window benchmarks' scripts share (sourced): their options, an X server of their
# own, a working directory holding the game's data files, and summaries of their figures.

# Reads the options named in $1 (of --pin CPU, --other GAME and --button B) from the rest of
# the arguments into `pin`, `other` and `button`, then at most two more into `build`
# (default build) and `count` (default $2); anything else prints the usage $3 and fails.
# shellcheck disable=SC2034 # the variables are the caller's
bench_options() { # option-names default-count usage args...
    local names=" $1 " usage=$3
    count=$2
    shift 3
    pin=
    other=
    button=1
    while [ $# -gt 0 ] && [[ $1 == -* ]]; do
        if [[ $names != *" $1 "* ]] || [ $# -lt 2 ]; then
            break
        fi
        case $1 in
        --pin) pin=$2 ;;
        --other) other=$2 ;;
        --button) button=$2 ;;
        esac
        shift 2
    done
    if [ $# -gt 2 ] || [[ ${1:-} == -* ]]; then
        echo "usage: $usage" >&2
        exit 2
    fi
    build=${1:-build}
    count=${2:-$count}
}

# Reads --cores LIST, --runs N and --wins N from the rest of the arguments into `cores`
# (default: the last two cores), `runs` and `wins` (defaults $1 and $2), then at most two
# more into `first` and `second` (empty unless given); anything else prints the usage $3
# and fails. For the scripts that run everything on a few cores of their own.
# shellcheck disable=SC2034 # the variables are the caller's
bench_core_options() { # default-runs default-wins usage args...
    local usage="usage: $3"
    runs=$1
    wins=$2
    shift 3
    cores=$(($(nproc) - 2)),$(($(nproc) - 1))
    while [ $# -ge 2 ] && [[ $1 == --* ]]; do
        case $1 in
        --cores) cores=$2 ;;
        --runs) runs=$2 ;;
        --wins) wins=$2 ;;
        *) break ;;
        esac
        shift 2
    done
    if [ $# -gt 2 ] || [[ ${1:-} == --* ]] || ! [[ $runs =~ ^[1-9][0-9]*$ && $wins =~ ^[1-9][0-9]*$ ]]; then
        echo "$usage" >&2
        exit 2
    fi
    first=${1:-}
    second=${2:-}
}

# Runs the calling script again under an X server of its own unless it already is: Xvfb with
# no window manager, so that windows sit where the programs place them, and no reset between
# programs. With a CPU number, the server, the script and every program run on that core.
bench_own_display() { # pin-cpu-or-empty script [args...]
    local pin=$1
    shift
    [ -n "${TESSELLON_BENCH_DISPLAY:-}" ] && return 0
    command -v xvfb-run >/dev/null || {
        echo "xvfb-run is needed (Debian package xvfb)" >&2
        exit 1
    }
    local run=(xvfb-run -a -s '-screen 0 1024x768x24 -noreset')
    [ -n "$pin" ] && run=(taskset -c "$pin" "${run[@]}")
    TESSELLON_BENCH_DISPLAY=1 exec "${run[@]}" "$@"
}

# Fails unless every program named is built.
bench_need() { # programs...
    local program
    for program in "$@"; do
        [ -x "$program" ] || {
            echo "build $program first" >&2
            exit 1
        }
    done
}

# Sets `work`, a temporary folder holding copies of the data files as the build folder stages
# them (its help names that build's folders), removed at exit.
bench_work_dir() { # build
    local data=$1/data/staged
    [ -f "$data/tsl.hlp" ] || {
        echo "$1 has no staged data files: configure it first" >&2
        exit 1
    }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$data"/* "$work"/
}

# The median of the numbers on standard input, one a line, then their range: "M (LOW-HIGH)",
# each printed with the format given (%.0f unless told).
bench_summary() { # [format]
    sort -g | awk -v f="${1:-%.0f}" '{v[NR] = $1}
        END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
             printf f " (" f "-" f ")", m, v[1], v[NR]}'
}

# The median of the numbers on standard input, one a line.
bench_median() {
    bench_summary %.6g | cut -d' ' -f1
}

# a / b to two places.
bench_ratio() { # a b
    awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'
}

# Compares column C of file A with column C of file B, whose lines are runs that took turns:
# "MEDIAN (RANGE) against MEDIAN (RANGE): ratio R, by round MEDIAN (RANGE)", the ratio of
# the medians first, then that of the runs of each round.
bench_compare() { # column file-a file-b [format]
    local a b
    a=$(cut -d' ' -f"$1" "$2" | bench_median)
    b=$(cut -d' ' -f"$1" "$3" | bench_median)
    printf '%s against %s: ratio %s, by round %s' \
        "$(cut -d' ' -f"$1" "$2" | bench_summary "${4:-%.0f}")" \
        "$(cut -d' ' -f"$1" "$3" | bench_summary "${4:-%.0f}")" "$(bench_ratio "$a" "$b")" \
        "$(paste -d' ' <(cut -d' ' -f"$1" "$2") <(cut -d' ' -f"$1" "$3") |
            awk '{printf "%.4f\n", $1 / $2}' | bench_summary %.2f)"
}
