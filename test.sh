#!/usr/bin/env bash
# Builds Tessellon and runs every test through CTest; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tessellon_install_deps

build=${TESSELLON_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$jobs"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300
