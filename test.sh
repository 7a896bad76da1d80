#!/usr/bin/env bash
# Builds Tessellon and runs every test through CTest; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tessellon_prepare_build
cmake --build "$build" --parallel "$jobs"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300
