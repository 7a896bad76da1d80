#!/usr/bin/env bash
# The installed launcher prepares the player's folder and starts the game inside it.
# It makes the folder, brings missing or outdated data files into it, never touches the
# champions file, and gives a clear message when the installed data is missing. A fake
# game records where it was started.
# Usage: Launcher.sh BUILD_DIR
set -u
. "$(dirname "$0")/Common.sh"
build=$1
tessellon_tmpdir
prefix=/opt/tessellon
root=$TESSELLON_TMP/dest$prefix
tessellon_stage "$build" "$TESSELLON_TMP/dest" "$prefix"
launcher=$root/bin/tessellon
installed=$root/share/tessellon

# The fake game writes its working directory and argument count to $FAKE_GAME_LOG.
cat >"$root/libexec/tessellon/tessellon" <<'FAKE'
#!/bin/sh
{ pwd -P; echo "$#"; } >"$FAKE_GAME_LOG"
FAKE
chmod +x "$root/libexec/tessellon/tessellon"

# Runs the launcher with a clean environment: HOME, then optionally XDG_DATA_HOME.
run_launcher() { # log, home, [xdg_data_home]
    local log=$1 home=$2
    rm -f "$log"
    if [ $# -ge 3 ]; then
        env -i PATH="$PATH" FAKE_GAME_LOG="$log" HOME="$home" XDG_DATA_HOME="$3" "$launcher"
    else
        env -i PATH="$PATH" FAKE_GAME_LOG="$log" HOME="$home" "$launcher"
    fi
}

data_files_match() { # work_dir
    local name
    for name in "${TESSELLON_DATA_FILES[@]}"; do
        cmp -s "$installed/$name" "$1/$name" || return 1
    done
}

started_in() { # log, dir
    [ -f "$1" ] && [ "$(sed -n 1p "$1")" = "$(cd "$2" && pwd -P)" ] && [ "$(sed -n 2p "$1")" = 0 ]
}

no_temporaries() { # dir
    [ -z "$(find "$1" -name '.*' -type f)" ]
}

# Installed two days ago, as a package would be.
find "$installed" -type f -exec touch -d '-2 days' {} +

echo "first start: the folder is made under XDG_DATA_HOME"
log=$TESSELLON_TMP/first.log
xdg="$TESSELLON_TMP/first/xdg data" # a space, as players' folders may have
work=$xdg/tessellon
run_launcher "$log" "$TESSELLON_TMP/first/home" "$xdg"
tessellon_check "launcher succeeds" test $? -eq 0
tessellon_check "folder created" test -d "$work"
tessellon_check "data files copied" data_files_match "$work"
tessellon_check "no champions file made" test ! -e "$work/tsl.cfg"
tessellon_check "game started in the folder, with no arguments" started_in "$log" "$work"
tessellon_check "no temporary files left" no_temporaries "$work"
tessellon_check "nothing made under HOME" test ! -e "$TESSELLON_TMP/first/home/.local"

echo "later start: champions kept, outdated files renewed, newer ones kept"
printf 'champions-of-the-player' >"$work/tsl.cfg"
touch -d '2001-02-03 04:05:06' "$work/tsl.cfg"
cfg_before=$(stat -c '%Y %s' "$work/tsl.cfg")
printf 'stale' >"$work/up.bmp"
touch -d '2000-01-01' "$work/up.bmp"
printf 'players own' >"$work/down.bmp"
touch -d '+1 day' "$work/down.bmp"
rm "$work/menu1_3.bmp"
# An upgrade built yesterday, installed after the last start: still newer than the copy.
printf 'upgraded picture' >"$installed/checked.bmp"
touch -d '-1 day' "$installed/checked.bmp"
run_launcher "$log" "$TESSELLON_TMP/first/home" "$xdg"
tessellon_check "launcher succeeds again" test $? -eq 0
tessellon_check "tsl.cfg untouched" test "$(cat "$work/tsl.cfg")" = champions-of-the-player
tessellon_check "tsl.cfg time and size untouched" test "$(stat -c '%Y %s' "$work/tsl.cfg")" = "$cfg_before"
tessellon_check "older file replaced" cmp -s "$installed/up.bmp" "$work/up.bmp"
tessellon_check "missing file restored" cmp -s "$installed/menu1_3.bmp" "$work/menu1_3.bmp"
tessellon_check "upgraded file renewed" cmp -s "$installed/checked.bmp" "$work/checked.bmp"
tessellon_check "newer file kept" test "$(cat "$work/down.bmp")" = "players own"
tessellon_check "game started in the folder again" started_in "$log" "$work"

echo "without a usable XDG_DATA_HOME the folder is under HOME"
for xdg_case in unset empty relative; do
    home=$TESSELLON_TMP/home-$xdg_case
    mkdir -p "$home"
    case $xdg_case in
    unset) run_launcher "$log" "$home" ;;
    empty) run_launcher "$log" "$home" "" ;;
    relative) (cd "$TESSELLON_TMP" && run_launcher "$log" "$home" "relative/xdg") ;;
    esac
    tessellon_check "$xdg_case XDG_DATA_HOME: launcher succeeds" test $? -eq 0
    tessellon_check "$xdg_case XDG_DATA_HOME: data in HOME/.local/share/tessellon" \
        data_files_match "$home/.local/share/tessellon"
    tessellon_check "$xdg_case XDG_DATA_HOME: game started there" \
        started_in "$log" "$home/.local/share/tessellon"
done
tessellon_check "a relative XDG_DATA_HOME makes no folder" test ! -e "$TESSELLON_TMP/relative"

echo "the installed data is missing: a clear message, and no game"
mv "$installed" "$installed.away"
err=$TESSELLON_TMP/missing.err
run_launcher "$log" "$TESSELLON_TMP/first/home" "$TESSELLON_TMP/other" 2>"$err"
status=$?
tessellon_check "launcher fails" test "$status" -ne 0
tessellon_check "message names the data folder" grep -q "data files were not found in .*share/tessellon" "$err"
tessellon_check "game not started" test ! -e "$log"
tessellon_check "no folder made" test ! -e "$TESSELLON_TMP/other"
mv "$installed.away" "$installed"

tessellon_report
