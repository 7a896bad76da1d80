# Fails when a file above the toolkit's backends names a platform: a Qt or Windows header or
# type in the toolkit's public headers, the game's windows, the toolkit's and the window
# tests that run on every backend, or their support.
#   cmake -DROOT=<source folder> -P NoPlatformAbove.cmake
file(GLOB scanned
  ${ROOT}/toolkit/*.h ${ROOT}/toolkit/*.cpp
  ${ROOT}/ui/*.h ${ROOT}/ui/*.cpp
  ${ROOT}/tests/toolkit/*.h ${ROOT}/tests/toolkit/*.cpp
  ${ROOT}/tests/ui/*.h ${ROOT}/tests/ui/*.cpp
  ${ROOT}/tests/support/*.h)
set(patterns
  "#[ \t]*include[ \t]*<Q"            # a Qt header
  "[^A-Za-z0-9_]Q[A-Z][A-Za-z0-9_]*"  # a Qt class or macro (QString, QWidget, Q_OBJECT)
  "[^A-Za-z0-9_]Qt::"                 # a Qt enumeration
  "#[ \t]*include[ \t]*<windows.h>"   # the Windows API
  "[^A-Za-z0-9_](HWND|HDC|WPARAM|LPARAM|LRESULT)[^A-Za-z0-9_]")
set(found "")
foreach(path IN LISTS scanned)
  file(STRINGS "${path}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    foreach(pattern IN LISTS patterns)
      if(" ${line}" MATCHES "${pattern}")
        file(RELATIVE_PATH shown "${ROOT}" "${path}")
        string(APPEND found "  ${shown}:${number}: ${line}\n")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH scanned count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} files found under ${ROOT}: the scan looks in the wrong place")
endif()
if(found)
  message(FATAL_ERROR "platform names above the toolkit's backends:\n${found}")
endif()
message(STATUS "${count} files name no platform")
