#!/usr/bin/env bash
# Builds Tessellon and runs every test through CTest, then does the same for the Windows build
# under Wine and for the browser's page in headless Chromium; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tessellon_prepare_build
cmake --build "$build" --parallel "$jobs"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300

# The Windows build: cross-compiled with MinGW-w64, its tests run under Wine.
windows=$build/windows
cmake -S . -B "$windows" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$windows" --parallel "$jobs"
trap 'scripts/wine.sh stop "$windows"' EXIT
scripts/wine.sh start "$windows"
ctest --test-dir "$windows" --output-on-failure --parallel "$jobs" --timeout 300
scripts/wine.sh stop "$windows"
trap - EXIT

# The page: built with Emscripten, each test program a page in headless Chromium
# (scripts/web-driver.py). The linker's JavaScript passes need Debian's node modules, which
# a Node.js from outside Debian does not look for.
web=$build/web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DTESSELLON_BACKEND=web \
  -DTESSELLON_BUILD_TESTS=ON -DTESSELLON_BUILD_BENCH=OFF
cmake --build "$web" --parallel "$jobs"
ctest --test-dir "$web" --output-on-failure --parallel "$jobs" --timeout 300

# The game's page played whole in headless Chromium (its storage across reloads, browser
# restarts and tabs, its standard windows and help), and the spike of its waits: a project of
# its own that builds the game's page again and drives it step by step.
pages=$build/web-pages
emcmake cmake -S tests/web -B "$pages" -DCMAKE_BUILD_TYPE=Release
cmake --build "$pages" --parallel "$jobs"
ctest --test-dir "$pages" --output-on-failure --parallel "$jobs" --timeout 300
