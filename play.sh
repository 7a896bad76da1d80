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
# the champions file "tsl.cfg" is the player's and is never touched.
work=${XDG_DATA_HOME:-$HOME/.local/share}/tessellon
mkdir -p "$work"
for file in "$repo"/data/*; do
  [ -f "$file" ] || continue
  name=$(basename "$file")
  [ "$name" = tsl.cfg ] && continue
  if [ ! -e "$work/$name" ] || [ "$file" -nt "$work/$name" ]; then
    cp -p "$file" "$work/$name"
  fi
done

cd "$work"
exec "$game"
