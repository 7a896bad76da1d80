#!/usr/bin/env bash
# Runs the Windows build's programs under Wine, in a prefix and on an X server of the build's own.
#
#   scripts/wine.sh start BUILD        fresh prefix in BUILD/wine, its own Xvfb, wineserver and wineboot
#   scripts/wine.sh run BUILD EXE ...  runs EXE in that prefix (the build's cross-compiling emulator)
#   scripts/wine.sh stop BUILD         ends the prefix's processes and its Xvfb
#
# Wine's services must be running before CTest starts: one that a test starts inherits CTest's
# output pipe, holds it open and hangs the run. So `start` launches them with no inherited
# descriptors, and `run` only ever joins them.
set -euo pipefail

tessellon_wine_find() {
  local name=$1 path
  for path in "$(command -v "$name" 2>/dev/null || true)" "/usr/lib/wine/$name"; do
    if [ -n "$path" ] && [ -x "$path" ]; then
      echo "$path"
      return 0
    fi
  done
  echo "wine.sh: $name not found (Debian's wine64 package)" >&2
  return 1
}

tessellon_wine_env() {
  local dir=$1/wine
  export WINEPREFIX=$dir/prefix
  export WINEDEBUG=-all
  # No menu entries in the home folder, no offer to download Mono or Gecko, and no debugger
  # waiting for a crashed program (it ends at once, and its test fails).
  export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d;winedbg.exe=d'
  # The tests' own font configuration (see tests/CMakeLists.txt): Wine's fonts and the one
  # the game's package depends on, whatever else this machine has.
  # Wine names files on disk in the locale's encoding: a machine with no locale set (a fresh
  # system, a service) could not hold a file of a Cyrillic name. C.UTF-8 is on every Debian.
  export LC_ALL=C.UTF-8
  if [ -f "$1/tests/fonts.conf" ]; then
    export FONTCONFIG_FILE=$1/tests/fonts.conf
  fi
  if [ -s "$dir/display" ]; then
    DISPLAY=$(cat "$dir/display")
    export DISPLAY
  fi
}

# Closes every descriptor above stderr, then becomes the command.
tessellon_wine_exec_alone() {
  local fd
  for fd in /proc/self/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ] 2>/dev/null; then
      eval "exec $fd>&-" 2>/dev/null || true
    fi
  done
  exec "$@"
}

# Runs a command with stdin, stdout and stderr on the log and every other descriptor closed,
# so that nothing it leaves running holds a pipe of the caller's.
tessellon_wine_detached() {
  local log=$1
  shift
  (tessellon_wine_exec_alone "$@") </dev/null >>"$log" 2>&1
}

# The same, in the background.
tessellon_wine_background() {
  local log=$1
  shift
  (tessellon_wine_exec_alone "$@") </dev/null >>"$log" 2>&1 &
}

tessellon_wine_stop() {
  local dir=$1/wine
  [ -d "$dir" ] || return 0
  if [ -d "$dir/prefix" ]; then
    WINEPREFIX=$dir/prefix "$(tessellon_wine_find wineserver)" -k 2>/dev/null || true
  fi
  if [ -s "$dir/xvfb.pid" ]; then
    local pid
    pid=$(cat "$dir/xvfb.pid")
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid"
    fi
    rm -f "$dir/xvfb.pid"
  fi
  rm -f "$dir/display"
}

tessellon_wine_start() {
  local build=$1 dir=$1/wine
  local wine64 wineserver
  wine64=$(tessellon_wine_find wine64)
  wineserver=$(tessellon_wine_find wineserver)
  tessellon_wine_stop "$build"
  rm -rf "$dir"
  mkdir -p "$dir/prefix"
  local log=$dir/wine.log
  : >"$log"

  # The window tests need an X server; -displayfd picks a free display.
  tessellon_wine_background "$log" bash -c \
    'echo $$ >"$1"; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$2"' \
    xvfb "$dir/xvfb.pid" "$dir/display.fd"
  local tries=0
  while [ ! -s "$dir/display.fd" ]; do
    if [ $((tries += 1)) -gt 100 ]; then
      echo "wine.sh: Xvfb did not start; see $log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo ":$(tr -d '\n' <"$dir/display.fd")" >"$dir/display"
  rm -f "$dir/display.fd"

  tessellon_wine_env "$build"
  if ! tessellon_wine_detached "$log" "$wineserver" -p; then
    echo "wine.sh: wineserver did not start; see $log" >&2
    return 1
  fi
  if ! tessellon_wine_detached "$log" "$wine64" wineboot; then
    echo "wine.sh: wineboot failed; see $log" >&2
    return 1
  fi
  # The system colours of Windows 10, drawn unthemed (Wine's own light theme has colours of
  # its own), which the tests compare pixels with.
  if ! tessellon_wine_detached "$log" "$wine64" reg add \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 0 /f; then
    echo "wine.sh: turning the theme off failed; see $log" >&2
    return 1
  fi
  local colors=(ButtonFace '240 240 240' ButtonShadow '160 160 160' ButtonHilight '255 255 255'
    ButtonDkShadow '105 105 105' ButtonLight '227 227 227' Window '255 255 255'
    WindowText '0 0 0' Hilight '0 120 215' HilightText '255 255 255')
  local i
  for ((i = 0; i < ${#colors[@]}; i += 2)); do
    if ! tessellon_wine_detached "$log" "$wine64" reg add 'HKCU\Control Panel\Colors' \
      /v "${colors[i]}" /d "${colors[i + 1]}" /f; then
      echo "wine.sh: setting the system colours failed; see $log" >&2
      return 1
    fi
  done
  # Xvfb runs no window manager: windows that wait for one to map or withdraw them would
  # stall every show and hide for seconds, so Wine places them itself.
  if ! tessellon_wine_detached "$log" "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' \
    /v Managed /d N /f; then
    echo "wine.sh: setting up the X11 driver failed; see $log" >&2
    return 1
  fi
  # The desktop reads the colours when it starts: start the prefix's services again.
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  if ! tessellon_wine_detached "$log" "$wineserver" -p ||
    ! tessellon_wine_detached "$log" "$wine64" wineboot; then
    echo "wine.sh: restarting the prefix failed; see $log" >&2
    return 1
  fi
  # COM's service starts with the first program that decodes a picture; started inside CTest
  # it would hold that test's output pipe, so it starts here.
  if ! tessellon_wine_detached "$log" "$wine64" net start RpcSs; then
    echo "wine.sh: starting RpcSs failed; see $log" >&2
    return 1
  fi
}

# Wine wants an absolute prefix.
tessellon_wine_build() {
  mkdir -p "${1:?build folder}"
  cd "$1" && pwd
}

case ${1:-} in
start)
  tessellon_wine_start "$(tessellon_wine_build "${2:-}")"
  ;;
stop)
  tessellon_wine_stop "$(tessellon_wine_build "${2:-}")"
  ;;
run)
  build=$(tessellon_wine_build "${2:-}")
  shift 2
  tessellon_wine_env "$build"
  exec "$(tessellon_wine_find wine64)" "$@"
  ;;
*)
  echo "usage: scripts/wine.sh start|stop BUILD, or scripts/wine.sh run BUILD EXE [ARGS...]" >&2
  exit 2
  ;;
esac
