#!/usr/bin/env bash
# Builds the Windows game into build-windows/ with MinGW-w64 and, once the game's exe exists, its
# per-user installer and portable zip; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tessellon_install_deps "${TESSELLON_WINDOWS_PACKAGES[@]}"
out=${TESSELLON_WINDOWS_BUILD_DIR:-build-windows}
cmake -S . -B "$out" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTESSELLON_BUILD_TESTS=OFF
cmake --build "$out" --parallel "$(nproc 2>/dev/null || echo 2)"
if grep -qx 'TESSELLON_WINDOWS_GAME:INTERNAL=ON' "$out/CMakeCache.txt"; then
  (cd "$out" && cpack)
  echo "Built $out/tessellon.exe, and in $out the installer and the zip:"
  ls -1 "$out"/Tessellon-*-win64.exe "$out"/Tessellon-*-win64.zip
else
  echo "Built the Windows tools in $out; the game's exe does not exist yet, so neither do its installer and zip."
fi
