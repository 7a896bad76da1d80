#!/usr/bin/env bash
# Builds Tessellon's Debian package the way Debian builds its games: a build folder of its
# own, both commands in /usr/games, and the compiler and linker flags of dpkg-buildflags.
# Usage: packaging/deb.sh [BUILD_DIR]    (default build-deb; the .deb is made inside it)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tessellon_install_deps "${TESSELLON_PLAY_PACKAGES[@]}" "${TESSELLON_DEB_PACKAGES[@]}"
tessellon_build_settings
dir=${1:-build-deb}

# Every hardening feature: fortified functions, the stack protector, read-only relocations
# and immediate binding. The preprocessor's flags join the compiler's, as debhelper does.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Build type None leaves the flags to dpkg-buildflags alone; the package needs neither the
# tests nor the benchmarks.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DTESSELLON_BUILD_TESTS=OFF -DTESSELLON_BUILD_BENCH=OFF
cmake --build "$dir" --parallel "$jobs"
(cd "$dir" && cpack -G DEB)
