#!/usr/bin/env bash
# The Windows packages as a player meets them, under Wine: the installer installs silently into
# the player's own folder and registers for that player alone; the game started by its
# Start-menu link works in that folder and keeps its champions there; the uninstaller removes
# what it installed but keeps the champions file; the zip holds the game's folder. Both carry
# the data files as the build stages them, the help among them naming the game's own folder
# for the champions.
#
#   Packages.sh installer|zip BUILD SOURCE     (BUILD: the Windows build folder, its Wine started)
set -euo pipefail
what=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
work=$build/tests/windows/$what
wine=("$source/scripts/wine.sh" run "$build")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the packages must hold: the data files as this build stages them, and the game.
data=$build/data/staged
mapfile -t expected < <(cd "$data" && ls -1)
expected+=(tessellon.exe)
mapfile -t expected < <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)

# Every data file in FOLDER equals the staged one.
same_data() { # FOLDER
  local name
  for name in "${expected[@]}"; do
    [ "$name" = tessellon.exe ] && continue
    cmp -s "$data/$name" "$1/$name" || fail "$name in $1 differs from the staged $data/$name"
  done
}

rm -rf "$work"
mkdir -p "$work"
generator=$([ "$what" = installer ] && echo NSIS || echo ZIP)
cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G $generator failed"; }
package=$(ls "$work"/Tessellon-*-win64.*)

if [ "$what" = zip ]; then
  mapfile -t listed < <(cmake -E tar tf "$package" | LC_ALL=C sort)
  folder=${listed[0]%%/*}
  [ "$folder" = "$(basename "$package" .zip)" ] || fail "the zip's files are not in one folder: ${listed[*]}"
  mapfile -t files < <(printf '%s\n' "${listed[@]}" | sed -n "s|^$folder/\([^/][^/]*\)\$|\1|p")
  [ "${files[*]}" = "${expected[*]}" ] || fail "the zip holds ${files[*]}, not ${expected[*]}"
  (cd "$work" && cmake -E tar xf "$package") || fail "the zip does not unpack"
  same_data "$work/$folder"
  echo "the zip holds $folder/ with ${#files[@]} files"
  exit 0
fi

# Windows paths, as Wine gives them, and their Unix places.
unix_path() { "${wine[@]}" winepath -u "$1" | tr -d '\r'; }
local_appdata=$("${wine[@]}" cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')
programs=$("${wine[@]}" cmd /c 'echo %APPDATA%\Microsoft\Windows\Start Menu\Programs' | tr -d '\r')
dir=$(unix_path "$local_appdata\\Programs\\Tessellon")
link=$(unix_path "$programs\\Tessellon.lnk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessellon'
rm -rf "$dir" "$link"
"${wine[@]}" reg delete "$key" /f >/dev/null 2>&1 || true

"${wine[@]}" "$package" /S || fail "the silent install failed"
mapfile -t installed < <(cd "$dir" && ls -1 | LC_ALL=C sort)
mapfile -t want < <(printf '%s\n' "${expected[@]}" Uninstall.exe | LC_ALL=C sort)
[ "${installed[*]}" = "${want[*]}" ] || fail "installed ${installed[*]}, not ${want[*]}"
same_data "$dir"
registered=$("${wine[@]}" reg query "$key" /v InstallLocation | tr -d '\r') || fail "no uninstall entry in $key"
[[ $registered == *"$local_appdata\\Programs\\Tessellon"* ]] || fail "registered as $registered"
[ -f "$link" ] || fail "no Start-menu link $link"

source "$source/tests/windows/Champions.sh"

# The player starts the game by its Start-menu link from a folder of no account, opens the
# hall of fame, resets the results, starts a game (its pictures those of the game's folder),
# opens help and leaves: the game read the champions in its own folder and saves the reset
# there.
ann_champion >"$dir/tsl.cfg"
defaults >"$work/defaults.cfg"
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
# The link opens the game and returns; the game keeps no descriptor of this script's, so
# that CTest's output pipe closes when the script ends.
(cd "$elsewhere" && exec "${wine[@]}" start /unix "$link") </dev/null >"$work/start.log" 2>&1 ||
  fail "the Start-menu link did not open: $(cat "$work/start.log")"
# A failed run must not leave the game open for the tests that follow.
trap '"${wine[@]}" taskkill /f /im tessellon.exe >/dev/null 2>&1 || true' EXIT
"${wine[@]}" "$build/tests/windows/tessellon_player_run.exe" Ann "$local_appdata\\Programs\\Tessellon" || fail "the player's run failed"
trap - EXIT
cmp -s "$work/defaults.cfg" "$dir/tsl.cfg" || fail "the game did not save the reset in $dir"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it was started from"
echo "the game started by its link saved its champions in its folder"

# A player's champions, written by the game, must survive the uninstall.
head -c 84 /dev/urandom >"$work/tsl.cfg"
cp "$work/tsl.cfg" "$dir/tsl.cfg"
"${wine[@]}" "$dir/Uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller goes on in a copy of itself and removes the original last of all.
for _ in $(seq 300); do
  [ -e "$dir/Uninstall.exe" ] || break
  sleep 0.1
done
mapfile -t left < <(cd "$dir" && ls -1A)
[ "${left[*]}" = tsl.cfg ] || fail "the uninstall left ${left[*]}, not tsl.cfg alone"
cmp -s "$work/tsl.cfg" "$dir/tsl.cfg" || fail "the uninstall changed tsl.cfg"
[ ! -e "$link" ] || fail "the Start-menu link is left"
! "${wine[@]}" reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry is left"
echo "installed ${#installed[@]} files into $local_appdata\\Programs\\Tessellon; the uninstall kept tsl.cfg"
