#!/usr/bin/env bash
# Builds the browser build into build-web/ (a page, its script, its wasm and its packed
# data, for any static web server); with --serve, serves it on localhost and prints the
# address. The page is the game on the toolkit's web backend.
set -euo pipefail
cd "$(dirname "$0")"

serve=false
case "${1:-}" in
  --serve) serve=true ;;
  "") ;;
  *) echo "usage: ./web.sh [--serve]" >&2; exit 2 ;;
esac

source scripts/setup.sh
tessellon_install_deps "${TESSELLON_WEB_PACKAGES[@]}"

out=build-web
emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DTESSELLON_BUILD_TESTS=OFF -DTESSELLON_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/cmake" --target tessellon -j"${TESSELLON_JOBS:-6}"
for ext in js wasm data; do
  cp "$out/cmake/ui/tessellon.$ext" "$out/"
done
cp "$out/cmake/ui/index.html" "$out/index.html"
rm -rf "$out/fonts"
cp -r "$out/cmake/ui/fonts" "$out/fonts"
cp "$out/cmake/ui/"tessellon-0*.png "$out/"
rm -f "$out"/tessellon_web_spike.*
echo "web.sh: built $out/ (index.html, tessellon.js, tessellon.wasm, tessellon.data, fonts/, the icons)"

if $serve; then
  port=${TESSELLON_WEB_PORT:-8000}
  echo "web.sh: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
