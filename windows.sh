#!/usr/bin/env bash
# Builds the Windows game into build-windows/ with MinGW-w64, and its per-user installer and
# portable zip; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tessellon_install_deps "${TESSELLON_WINDOWS_PACKAGES[@]}"
out=${TESSELLON_WINDOWS_BUILD_DIR:-build-windows}
cmake -S . -B "$out" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTESSELLON_BUILD_TESTS=OFF
cmake --build "$out" --parallel "$(nproc 2>/dev/null || echo 2)"
(cd "$out" && cpack)
echo "Built $out/tessellon.exe, and in $out the installer and the zip:"
ls -1 "$out"/Tessellon-*-win64.exe "$out"/Tessellon-*-win64.zip
