#!/usr/bin/env bash
# Builds Tessellon (installing what is missing first) and starts it in the player's own
# working directory, which holds the game's data files and keeps the champions file.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

say() { echo "play.sh: $*"; }

# Runs one step with its output kept in a log, shown only when the step fails.
step() { # what, command...
  local what=$1
  shift
  say "$what"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    say "failed while ${what,}" >&2
    exit 1
  fi
}

say "Checking the Debian packages the game needs"
tessellon_install_deps "${TESSELLON_PLAY_PACKAGES[@]}"
tessellon_build_settings
mkdir -p "$build"
log=$build/play.log

# Playing needs no test framework: without the test packages the build leaves the tests
# and benchmarks out (./test.sh installs them and turns both back on).
options=()
if [ -n "$(tessellon_missing_packages "${TESSELLON_TEST_PACKAGES[@]}")" ]; then
  options=(-DTESSELLON_BUILD_TESTS=OFF -DTESSELLON_BUILD_BENCH=OFF)
fi
step "Configuring the build in $build" \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
step "Building the game (the first build takes a few minutes)" \
  cmake --build "$build" --parallel "$jobs" --target tessellon tessellon-puzzle

# The game starts through the same launcher an installed game uses, from a staging
# install inside the build folder: it makes the player's working directory
# ${XDG_DATA_HOME:-~/.local/share}/tessellon, brings the data files there when they are
# missing or differ (never touching the champions file tsl.cfg) and starts the game in it.
stage=$(cd "$build" && pwd)/stage
step "Staging an install in $stage" cmake --install "$build" --prefix "$stage"
say "Starting Tessellon"
exec "$stage/bin/tessellon"
