#!/usr/bin/env bash
# The installed launcher prepares the player's folder and starts the game inside it.
# It answers --help and --version by itself, makes the folder only under an absolute
# XDG_DATA_HOME or HOME, brings missing or differing data files into it, never touches the
# champions file, and gives a clear message when the installed data is missing or a folder
# stands where a data file belongs. It copies through no link planted in the folder, and a
# copy that fails leaves nothing behind. A fake game records where it was started.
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

# The fake game writes its working directory, argument count and process id (the
# launcher's, which execs it) to $FAKE_GAME_LOG.
cat >"$root/libexec/tessellon/tessellon" <<'FAKE'
#!/bin/sh
{ pwd -P; echo "$#"; echo "$$"; } >"$FAKE_GAME_LOG"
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

# Whether the copy is a regular file equal to the installed one (never reading a FIFO).
same_as_installed() { # installed file, copy
    [ -f "$2" ] && cmp -s "$1" "$2"
}

data_files_match() { # work_dir
    local name
    for name in "${TESSELLON_DATA_FILES[@]}"; do
        same_as_installed "$installed/$name" "$1/$name" || return 1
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

echo "later start: champions kept, files that differ from the installed ones renewed"
printf 'champions-of-the-player' >"$work/tsl.cfg"
touch -d '2001-02-03 04:05:06' "$work/tsl.cfg"
cfg_before=$(stat -c '%Y %s' "$work/tsl.cfg")
printf 'stale' >"$work/up.bmp"
touch -d '2000-01-01' "$work/up.bmp"
# A copy newer than the installed file, as after a downgrade or from an older build.
printf 'from a later version' >"$work/down.bmp"
touch -d '+1 day' "$work/down.bmp"
rm "$work/menu1_3.bmp"
# An upgrade built yesterday, installed after the last start: still newer than the copy.
printf 'upgraded picture' >"$installed/checked.bmp"
touch -d '-1 day' "$installed/checked.bmp"
# A FIFO in a file's place is replaced, never read (reading it would block the start).
rm "$work/empty.bmp" && mkfifo "$work/empty.bmp"
# A copy equal to the installed file is left as it is, not copied again.
touch -d '2002-02-02' "$work/tsl.hlp"
hlp_before=$(stat -c '%i %Y' "$work/tsl.hlp")
timeout 20 env -i PATH="$PATH" FAKE_GAME_LOG="$log" HOME="$TESSELLON_TMP/first/home" \
    XDG_DATA_HOME="$xdg" "$launcher"
tessellon_check "launcher succeeds again" test $? -eq 0
tessellon_check "tsl.cfg untouched" test "$(cat "$work/tsl.cfg")" = champions-of-the-player
tessellon_check "tsl.cfg time and size untouched" test "$(stat -c '%Y %s' "$work/tsl.cfg")" = "$cfg_before"
tessellon_check "older differing file replaced" same_as_installed "$installed/up.bmp" "$work/up.bmp"
tessellon_check "newer differing file replaced" same_as_installed "$installed/down.bmp" "$work/down.bmp"
tessellon_check "missing file restored" same_as_installed "$installed/menu1_3.bmp" "$work/menu1_3.bmp"
tessellon_check "upgraded file renewed" same_as_installed "$installed/checked.bmp" "$work/checked.bmp"
tessellon_check "FIFO replaced by the installed file" same_as_installed "$installed/empty.bmp" "$work/empty.bmp"
tessellon_check "equal file not copied again" test "$(stat -c '%i %Y' "$work/tsl.hlp")" = "$hlp_before"
tessellon_check "game started in the folder again" started_in "$log" "$work"
tessellon_check "no temporary files left after renewing" no_temporaries "$work"

echo "a folder where a data file belongs: named, left alone, and no game"
rm "$work/up.bmp" && mkdir "$work/up.bmp" && printf 'kept' >"$work/up.bmp/players-note"
err=$TESSELLON_TMP/folder.err
run_launcher "$log" "$TESSELLON_TMP/first/home" "$xdg" 2>"$err"
status=$?
tessellon_check "launcher fails" test "$status" -eq 1
tessellon_check "message names the folder" grep -qF "$work/up.bmp is a folder" "$err"
tessellon_check "folder holds only what it held" test "$(ls -A "$work/up.bmp")" = players-note
tessellon_check "game not started" test ! -e "$log"
rm -r "$work/up.bmp"

echo "links in the player's folder: replaced or passed by, never written through"
# Someone else's files behind links at every name the launcher could write through: each
# data file's own name, and the hidden names a temporary copy would take after a data file
# and a process id, for the launcher's own id and those around it.
links=$TESSELLON_TMP/links
work=$links/xdg/tessellon
victims=$links/victims
mkdir -p "$work" "$victims/folder"
victim_text() { printf "someone else's %s" "$1"; }
# A data file's name led by a link to a file that differs, to one equal to the installed
# file, to a folder and to nothing.
victim_text differs >"$victims/differs"
ln -s "$victims/differs" "$work/up.bmp"
cp "$installed/down.bmp" "$victims/equal"
ln -s "$victims/equal" "$work/down.bmp"
ln -s "$victims/folder" "$work/checked.bmp"
ln -s "$victims/nothing" "$work/empty.bmp"
# The subshell plants the hidden names around its own id, then execs the launcher, which
# so runs under that very id.
(
    pid=$BASHPID
    targets=()
    for name in "${TESSELLON_DATA_FILES[@]}"; do
        for ((p = pid - 10; p <= pid + 10; p++)); do
            victim_text ".$name.$p" >"$victims/.$name.$p"
            targets+=("$victims/.$name.$p")
        done
    done
    ln -s -t "$work" "${targets[@]}" && echo "$pid" >"$links/pid" &&
        exec env -i PATH="$PATH" FAKE_GAME_LOG="$log" HOME="$links/home" \
            XDG_DATA_HOME="$links/xdg" "$launcher"
)
status=$?
hidden_victims_untouched() {
    local victim count=0
    for victim in "$victims"/.*.bmp.* "$victims"/.*.png.* "$victims"/.tsl.hlp.*; do
        [ "$(cat "$victim")" = "$(victim_text "$(basename "$victim")")" ] || return 1
        count=$((count + 1))
    done
    [ "$count" -eq $((${#TESSELLON_DATA_FILES[@]} * 21)) ]
}
regular_data_files() { # work_dir
    local name
    for name in "${TESSELLON_DATA_FILES[@]}"; do
        [ ! -L "$1/$name" ] && same_as_installed "$installed/$name" "$1/$name" || return 1
    done
}
tessellon_check "launcher succeeds" test "$status" -eq 0
tessellon_check "launcher ran under the id whose names were planted" \
    test "$(sed -n 3p "$log")" = "$(cat "$links/pid")"
tessellon_check "game started in the folder" started_in "$log" "$work"
tessellon_check "every data file is a regular copy of the installed one, no link" \
    regular_data_files "$work"
tessellon_check "file behind a hidden name untouched" hidden_victims_untouched
tessellon_check "differing file behind a data file's link untouched" \
    test "$(cat "$victims/differs")" = "$(victim_text differs)"
tessellon_check "equal file behind a data file's link untouched" \
    cmp -s "$installed/down.bmp" "$victims/equal"
tessellon_check "folder behind a data file's link stays empty" test -z "$(ls -A "$victims/folder")"
tessellon_check "nothing made where a dangling link led" test ! -e "$victims/nothing"
tessellon_check "no temporary files left beside the links" no_temporaries "$work"

echo "a copy that fails or is stopped: the data file as it was, no temporary file, no game"
# A cp that writes part of the copy, then fails as on a full disk, or has the launcher
# stopped as a closing session would.
fake_cp=$TESSELLON_TMP/fake-cp
mkdir -p "$fake_cp"
for cp_case in "fails:1:exit 1" "is stopped:143:kill -TERM \$PPID; exit 1"; do
    IFS=: read -r what want action <<<"$cp_case"
    printf '#!/bin/sh\nfor last; do :; done\nprintf "part of a copy" >"$last"\n%s\n' \
        "$action" >"$fake_cp/cp"
    chmod +x "$fake_cp/cp"
    printf 'stale' >"$work/up.bmp"
    err=$TESSELLON_TMP/fake-cp.err
    rm -f "$log"
    env -i PATH="$fake_cp:$PATH" FAKE_GAME_LOG="$log" HOME="$links/home" \
        XDG_DATA_HOME="$links/xdg" "$launcher" 2>"$err"
    status=$?
    tessellon_check "copy $what: launcher exits with $want" test "$status" -eq "$want"
    [ "$want" -eq 1 ] && tessellon_check "copy $what: message names the file" \
        grep -qF "cannot copy up.bmp into $work." "$err"
    tessellon_check "copy $what: data file as it was" test "$(cat "$work/up.bmp")" = stale
    tessellon_check "copy $what: no temporary file left" no_temporaries "$work"
    tessellon_check "copy $what: game not started" test ! -e "$log"
done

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

echo "a relative HOME counts for nothing"
cwd=$TESSELLON_TMP/cwd
mkdir -p "$cwd"
err=$TESSELLON_TMP/relative-home.err
(cd "$cwd" && run_launcher "$log" "relative/home" 2>"$err")
status=$?
tessellon_check "without XDG_DATA_HOME: launcher fails" test "$status" -eq 1
tessellon_check "without XDG_DATA_HOME: message says why" grep -q "nor HOME is an absolute path" "$err"
tessellon_check "without XDG_DATA_HOME: game not started" test ! -e "$log"
tessellon_check "without XDG_DATA_HOME: nothing made in the current directory" test -z "$(ls -A "$cwd")"
xdg=$TESSELLON_TMP/xdg-with-relative-home
(cd "$cwd" && run_launcher "$log" "relative/home" "$xdg")
tessellon_check "with an absolute XDG_DATA_HOME: launcher succeeds" test $? -eq 0
tessellon_check "with an absolute XDG_DATA_HOME: game started there" started_in "$log" "$xdg/tessellon"
tessellon_check "with an absolute XDG_DATA_HOME: nothing made in the current directory" \
    test -z "$(ls -A "$cwd")"

echo "--help and --version are answered at once; any other argument is refused"
version=$(tessellon_project_version "$build")
# Runs the launcher with the given arguments and a fresh HOME: the status, the line that
# the answering stream must hold, the other stream empty, and nothing done.
option_case() { # status, stream (stdout or stderr), pattern of one of its lines, arguments...
    local want=$1 stream=$2 pattern=$3 quiet=stdout
    shift 3
    [ "$stream" = stdout ] && quiet=stderr
    local home=$TESSELLON_TMP/options-home out=$TESSELLON_TMP/options what="arguments '$*'"
    rm -rf "$home" "$log" && mkdir -p "$home"
    env -i PATH="$PATH" FAKE_GAME_LOG="$log" HOME="$home" "$launcher" "$@" \
        >"$out.stdout" 2>"$out.stderr"
    tessellon_check "$what: status $want" test $? -eq "$want"
    tessellon_check "$what: $stream says so" grep -qE "$pattern" "$out.$stream"
    [ "$want" -eq 2 ] && tessellon_check "$what: the usage follows" grep -q '^Usage: tessellon' "$out.stderr"
    tessellon_check "$what: $quiet stays empty" test ! -s "$out.$quiet"
    tessellon_check "$what: no game started" test ! -e "$log"
    tessellon_check "$what: no folder made" test -z "$(ls -A "$home")"
}
option_case 0 stdout '^Usage: tessellon \[--help \| --version\]$' --help
option_case 0 stdout "^tessellon ${version//./\\.}\$" --version
option_case 2 stderr "^tessellon: unknown argument '-h'\$" -h
option_case 2 stderr "^tessellon: unknown argument 'play'\$" play
option_case 2 stderr "^tessellon: unknown argument ''\$" ''
option_case 2 stderr '^tessellon: expected at most one argument, got 2$' --help --version

echo "the installed data is missing: a clear message, and no game"
mv "$installed" "$installed.away"
err=$TESSELLON_TMP/missing.err
run_launcher "$log" "$TESSELLON_TMP/first/home" "$TESSELLON_TMP/other" 2>"$err"
status=$?
tessellon_check "launcher fails" test "$status" -ne 0
tessellon_check "message names the data folder" grep -q "data files were not found in .*share/tessellon" "$err"
tessellon_check "game not started" test ! -e "$log"
tessellon_check "no folder made" test ! -e "$TESSELLON_TMP/other"
# The options need none of the installed files.
option_case 0 stdout '^Usage: tessellon' --help
option_case 0 stdout "^tessellon ${version//./\\.}\$" --version
mv "$installed.away" "$installed"

tessellon_report
