#!/usr/bin/env bash
# Builds Tessellon (installing what is missing first) and starts it in the player's own
# working directory, which holds the game's data files and keeps the champions file.
set -euo pipefail
cd "$(dirname "$0")"
repo=$(pwd)
source scripts/deps.sh
tessellon_install_deps

build=${TESSELLON_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$jobs" --target tessellon >/dev/null
game=$(cd "$build" && pwd)/ui/tessellon

# The images and the help file are copied when missing or older than the repository's;
# the champions file "tsl.cfg" is the player's and is never touched. XDG_DATA_HOME counts
# only when it is an absolute path (a relative one would land inside the repository).
case "${XDG_DATA_HOME:-}" in
  /*) work=$XDG_DATA_HOME/tessellon ;;
  *) work=$HOME/.local/share/tessellon ;;
esac
mkdir -p "$work"
for file in "$repo"/data/*; do
  [ -f "$file" ] || continue
  name=$(basename "$file")
  [ "$name" = tsl.cfg ] && continue
  if [ ! -e "$work/$name" ] || [ "$file" -nt "$work/$name" ]; then
    # Copied under a temporary name and renamed, so an interrupted copy never leaves a
    # truncated file that looks newer than the repository's and is never copied again.
    tmp=$work/.$name.$$
    cp -p "$file" "$tmp" && mv -f "$tmp" "$work/$name" || { rm -f "$tmp"; exit 1; }
  fi
done

cd "$work"
exec "$game"
