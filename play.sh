#!/usr/bin/env bash
# Builds Tessellon (installing what is missing first) and starts it in the player's own
# working directory, which holds the game's data files and keeps the champions file.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tessellon_install_deps

build=${TESSELLON_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$jobs" --target tessellon >/dev/null

# The game starts through the same launcher an installed game uses, from a staging
# install inside the build folder: it makes the player's working directory
# ${XDG_DATA_HOME:-~/.local/share}/tessellon, brings the data files there when they are
# missing or older (never touching the champions file tsl.cfg) and starts the game in it.
stage=$(cd "$build" && pwd)/stage
cmake --install "$build" --prefix "$stage" >/dev/null
exec "$stage/bin/tessellon"
