#!/usr/bin/env bash
# Builds the browser build into build-web/ (a page, its script, its wasm and its packed
# data, for any static web server); with --serve, serves it on localhost and prints the
# address. Until the web backend exists the page is the spike of the page's waits and storage.
set -euo pipefail
cd "$(dirname "$0")"

serve=false
case "${1:-}" in
  --serve) serve=true ;;
  "") ;;
  *) echo "usage: ./web.sh [--serve]" >&2; exit 2 ;;
esac

for tool in emcmake em++; do
  command -v "$tool" >/dev/null || { echo "web.sh: needs Debian's emscripten" >&2; exit 1; }
done

out=build-web
emcmake cmake -S tests/web -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/cmake" --target tessellon_web_spike -j"${TESSELLON_JOBS:-6}"
page=tessellon_web_spike
for ext in js wasm data; do
  cp "$out/cmake/$page.$ext" "$out/"
done
cp "$out/cmake/$page.html" "$out/index.html"
echo "web.sh: built $out/ (index.html, $page.js, $page.wasm, $page.data)"

if $serve; then
  port=${TESSELLON_WEB_PORT:-8000}
  echo "web.sh: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
