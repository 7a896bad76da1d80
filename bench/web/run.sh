#!/usr/bin/env bash
# The page's benchmarks in headless Chromium: the main menu's first paint against a page with
# the same controls written by hand, the processor time of the 15 x 15 win animation (against
# the Linux build's when it is built), and the size of everything the page fetches.
#
#   bench/web/run.sh [--cores LIST] [--runs N] [--wins N] [WEB_BUILD] [LINUX_BUILD]
#                    (defaults: the last two cores, 15 runs, 3 wins, build-web, build)
#
# WEB_BUILD is what ./web.sh builds. bench.py (beside this script) serves it on localhost
# beside minimal.html, drives Debian's chromium through chromium-driver and says how it
# measures. Everything runs on the cores given: the server, the driver, every browser.
#
# First paint: the two pages in turns, RUNS each after one round not counted, from the
# navigation's start to the end of the first frame that shows the whole main menu; in fresh
# browsers, then in new tabs of one browser with its cache emptied.
#
# Win animation: WINS games won by hints in fresh browsers; the page's processor time over
# the win sequence. With LINUX_BUILD/bench/ui/tessellon_play_bench built (the Linux build
# with its benchmarks), that program's own reading of the same win is taken on the same
# cores under an Xvfb of its own, WINS times, and the ratios printed.
#
# Download: every file the game's page fetched in its first run and its wins, as served,
# gzip -9 and brotli -q 11 (Debian's brotli, when installed); then any other file of
# WEB_BUILD, which no run fetched.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source-path=SCRIPTDIR/../ui
source "$root/bench/ui/common.sh"
bench_core_options 15 3 "$0 [--cores LIST] [--runs N] [--wins N] [WEB_BUILD] [LINUX_BUILD]" "$@"
web=${first:-build-web}
linux=${second:-build}
pin=(taskset -c "$cores")

for need in /usr/bin/chromium:chromium /usr/bin/chromedriver:chromium-driver; do
    [ -x "${need%%:*}" ] || {
        echo "needs Debian's ${need#*:}" >&2
        exit 1
    }
done
/usr/bin/python3 -c 'import selenium' 2>/dev/null || {
    echo "needs Debian's python3-selenium" >&2
    exit 1
}
for file in index.html tessellon.js tessellon.wasm tessellon.data; do
    [ -f "$web/$file" ] || {
        echo "$web has no $file: build it with ./web.sh" >&2
        exit 1
    }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the Linux build's win, when it is there ----

linux_ms=()
linux_wall=()
play=$linux/bench/ui/tessellon_play_bench
if [ -x "$play" ] && command -v xvfb-run >/dev/null; then
    for ((i = 0; i < wins; i++)); do
        line=$("${pin[@]}" xvfb-run -a -s '-screen 0 1024x768x24' "$play" win 2>/dev/null)
        [[ $line =~ wall\ ([0-9]+)\ ms,\ cpu\ ([0-9.]+)\ ms ]] || {
            echo "the Linux play benchmark printed no win: $line" >&2
            exit 1
        }
        linux_wall+=("${BASH_REMATCH[1]}")
        linux_ms+=("${BASH_REMATCH[2]}")
    done
else
    echo "($play is not built: the win is measured on the page alone)"
fi

# ---- the page: first paint and the win ----

echo "cores $cores; $(/usr/bin/chromium --version 2>/dev/null | head -1)"
"${pin[@]}" /usr/bin/python3 "$root/bench/web/bench.py" --build "$web" --runs "$runs" \
    --wins "$wins" --fetched "$work/fetched" \
    ${linux_ms[@]:+--linux-win-ms "${linux_ms[@]}" --linux-wall-ms "${linux_wall[@]}"}

# ---- what the page downloads ----

have_brotli=false
kinds="as served, gzip -9"
if command -v brotli >/dev/null; then
    have_brotli=true
    kinds+=", brotli -q 11"
fi
echo "download: every file the game's page fetched, bytes: $kinds"
total=(0 0 0)
while read -r path; do
    file=$web/$path
    if [ ! -f "$file" ]; then
        printf '  %-36s not served (none in %s)\n' "$path" "$web"
        continue
    fi
    sizes=("$(stat -c %s "$file")" "$(gzip -9 -c "$file" | wc -c)")
    if $have_brotli; then
        sizes+=("$(brotli -q 11 -c "$file" | wc -c)")
    fi
    for i in "${!sizes[@]}"; do
        total[i]=$((total[i] + sizes[i]))
    done
    printf '  %-36s %s\n' "$path" "${sizes[*]}"
done <"$work/fetched"
$have_brotli || total=("${total[@]:0:2}")
others=$(find "$web" -path "$web/cmake" -prune -o -type f -printf '%P\n' | sort |
    { grep -vxFf "$work/fetched" || true; })
if [ -n "$others" ]; then
    echo "  in $web but never fetched: $(paste -sd' ' <<<"$others")"
fi
kib() { awk -v b="$1" 'BEGIN {printf "%.1f KiB", b / 1024}'; }
line="  $(printf '%-36s' total) ${total[*]}: $(kib "${total[0]}") as served, $(kib "${total[1]}") gzip -9"
$have_brotli && line+=", $(kib "${total[2]}") brotli"
echo "$line"
