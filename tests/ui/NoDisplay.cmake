# Starts the game where no display can be opened: with no display named at all, and with
# DISPLAY naming a display where no X server listens. Each time the game must say so in one
# line of its own on standard error, print nothing else, and exit with status 1 (not abort
# with the toolkit's advice to reinstall).
#   cmake -DGAME=<path to the game> -P NoDisplay.cmake
cmake_minimum_required(VERSION 3.25)
find_program(env env REQUIRED)

# A display number no X server answers at: neither its socket (also the abstract one that
# Linux lists in /proc/net/unix) nor its lock file exists.
file(READ /proc/net/unix sockets)
set(free "")
foreach(number RANGE 90 199)
  string(FIND "${sockets}" "/tmp/.X11-unix/X${number}\n" listed)
  if(listed EQUAL -1 AND NOT EXISTS /tmp/.X11-unix/X${number} AND NOT EXISTS /tmp/.X${number}-lock)
    set(free ${number})
    break()
  endif()
endforeach()
if(free STREQUAL "")
  message(FATAL_ERROR "no free display number between :90 and :199")
endif()

# Cases: the display variables given, and the line the game must print.
set(cases
  ""                "tessellon: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set"
  "DISPLAY=:${free}" "tessellon: cannot open the display: no display server answers at DISPLAY=:${free}")
list(LENGTH cases length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 2)
  list(GET cases ${i} display)
  math(EXPR j "${i} + 1")
  list(GET cases ${j} expected)
  # Whatever the calling shell had: no platform chosen, no display, no session type (which
  # would make the toolkit look for a Wayland display of its default name). env becomes the
  # game, so that an abort shows as one (cmake -E env would report it as status 1).
  execute_process(
    COMMAND ${env} -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
      ${display} ${GAME}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc STREQUAL "1" OR NOT err STREQUAL "${expected}\n" OR NOT out STREQUAL "")
    message(FATAL_ERROR "started with '${display}', the game ended with '${rc}' "
      "(1 expected), printing\n${err}${out}\nwhere only this line was expected:\n${expected}")
  endif()
  message(STATUS "with '${display}': ${expected}")
endforeach()
