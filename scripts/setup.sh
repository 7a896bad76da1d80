#!/usr/bin/env bash
# What the README's two commands share: installing the Debian 12 packages that building
# and testing Tessellon need (nothing when they are there), and configuring the build.
set -euo pipefail

TESSELLON_PACKAGES=(
  build-essential cmake pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-dejavu-core
  desktop-file-utils appstream file
)

tessellon_missing_packages() {
  local pkg
  for pkg in "${TESSELLON_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

tessellon_install_deps() {
  local missing
  mapfile -t missing < <(tessellon_missing_packages)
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
      echo "Install them as root:  apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Installs what is missing, then configures the build folder ($TESSELLON_BUILD_DIR, by
# default build/); sets `build` and `jobs` for the caller. Extra arguments go to cmake.
tessellon_prepare_build() {
  tessellon_install_deps
  build=${TESSELLON_BUILD_DIR:-build}
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}
