#!/usr/bin/env bash
# Builds Tessellon (installing what is missing first) and starts it in the player's own
# working directory, which holds the game's data files and keeps the champions file.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tessellon_prepare_build
cmake --build "$build" --parallel "$jobs" --target tessellon >/dev/null

# The game starts through the same launcher an installed game uses, from a staging
# install inside the build folder: it makes the player's working directory
# ${XDG_DATA_HOME:-~/.local/share}/tessellon, brings the data files there when they are
# missing or older (never touching the champions file tsl.cfg) and starts the game in it.
stage=$(cd "$build" && pwd)/stage
cmake --install "$build" --prefix "$stage" >/dev/null
exec "$stage/bin/tessellon"
