#!/usr/bin/env bash
# What the project's scripts share: installing the Debian 12 packages a task needs (nothing
# when they are there), and configuring the build.
set -euo pipefail

# Building and playing the game (qt6-wayland: a Wayland session shows it natively rather
# than through XWayland).
TESSELLON_PLAY_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev fonts-liberation2 qt6-wayland
)
# Building the Debian package: dpkg-buildflags, dpkg-shlibdeps, and file for CPack.
TESSELLON_DEB_PACKAGES=(dpkg-dev file)
# Cross-building for Windows (./windows.sh): the compiler, and makensis for the installer.
TESSELLON_WINDOWS_PACKAGES=(cmake g++-mingw-w64-x86-64-posix nsis)
# Building the game's page (./web.sh): the compiler, and the page's font made from Debian's
# face (fonts-liberation2, listed above) with fontTools, whose WOFF2 needs brotli.
TESSELLON_WEB_PACKAGES=(emscripten fonts-liberation2 python3-fonttools python3-brotli)
# Only the tests and benchmarks need these; they come with ./test.sh. The Windows build's
# tests run under Wine, on an X server of their own; the page's run in Debian's headless
# Chromium, driven through its chromedriver by Selenium.
TESSELLON_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libxdamage-dev
  desktop-file-utils appstream lintian
  "${TESSELLON_DEB_PACKAGES[@]}"
  "${TESSELLON_WINDOWS_PACKAGES[@]}" wine64 fonts-wine xvfb
  "${TESSELLON_WEB_PACKAGES[@]}" chromium chromium-driver python3-selenium
)

tessellon_missing_packages() { # packages...
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

tessellon_install_deps() { # packages...
  local missing
  mapfile -t missing < <(tessellon_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      sudo=(sudo)
    else
      echo "Tessellon needs these Debian packages, and this user cannot install them:" >&2
      echo "  ${missing[*]}" >&2
      echo "Install them as root (or with sudo):  apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  # Another apt (a second build, the system's own updates) may hold the package lock: wait
  # for it rather than fail.
  local wait=(-o DPkg::Lock::Timeout=600)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# Sets `build` (the build folder: $TESSELLON_BUILD_DIR, by default build/) and `jobs`.
tessellon_build_settings() {
  build=${TESSELLON_BUILD_DIR:-build}
  jobs=$(nproc 2>/dev/null || echo 2)
}

# Installs what building and testing need, then configures the build folder with the tests
# and benchmarks; sets `build` and `jobs` for the caller. Extra arguments go to cmake.
tessellon_prepare_build() {
  tessellon_install_deps "${TESSELLON_PLAY_PACKAGES[@]}" "${TESSELLON_TEST_PACKAGES[@]}"
  tessellon_build_settings
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSELLON_BUILD_TESTS=ON -DTESSELLON_BUILD_BENCH=ON "$@"
}
