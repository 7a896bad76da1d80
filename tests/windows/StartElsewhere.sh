#!/usr/bin/env bash
# The game's folder as the zip leaves it (the exe and its data files), with a champion in its
# tsl.cfg, and the game started from another, empty folder, as a command prompt elsewhere or a
# shortcut that names no folder to start in does it. The player's run finds the folder's
# pictures, help and champion, and resets the champions; the reset must be saved beside the
# exe, and nothing written where the game was started.
#
#   StartElsewhere.sh BUILD SOURCE GAME   (BUILD: the Windows build folder, its Wine started;
#                                          GAME: the built tessellon.exe)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
game=$3
work=$build/tests/windows/elsewhere
wine=("$source/scripts/wine.sh" run "$build")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
folder=$work/Tessellon
started=$work/prompt
mkdir -p "$folder" "$started"
cp "$build/data/staged/"* "$game" "$folder/"

source "$source/tests/windows/Champions.sh"
ann_champion >"$folder/tsl.cfg"
defaults >"$work/defaults.cfg"

windows_path() { "${wine[@]}" winepath -w "$1" | tr -d '\r'; }
"${wine[@]}" "$build/tests/windows/tessellon_player_run.exe" Ann "$(windows_path "$folder")" \
  "$(windows_path "$folder/$(basename "$game")")" "$(windows_path "$started")" ||
  fail "the player's run of the game started in $started failed"
cmp -s "$work/defaults.cfg" "$folder/tsl.cfg" || fail "the game did not save the reset beside its exe"
[ -z "$(ls -A "$started")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$started")"
echo "started in another folder, the game worked in its own"
