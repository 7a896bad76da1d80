# Fails when a file names a platform it must not see: a Qt or Windows header or type in the
# toolkit's public headers, the game's windows, the toolkit's and the window tests that run on
# every backend, or their support; a system header (POSIX or Windows) in the toolkit's neutral
# code or the Qt backend, which reach the system only through the services (toolkit/posix,
# toolkit/windows); a Qt name in the services, which serve every windowing alike.
#   cmake -DROOT=<source folder> -P NoPlatformAbove.cmake
set(qt_patterns
  "#[ \t]*include[ \t]*<Q"            # a Qt header
  "[^A-Za-z0-9_]Q[A-Z][A-Za-z0-9_]*"  # a Qt class or macro (QString, QWidget, Q_OBJECT)
  "[^A-Za-z0-9_]Qt::")                # a Qt enumeration
set(windows_patterns
  "#[ \t]*include[ \t]*<windows.h>"   # the Windows API
  "[^A-Za-z0-9_](HWND|HDC|WPARAM|LPARAM|LRESULT)[^A-Za-z0-9_]")
set(system_patterns
  "#[ \t]*include[ \t]*<windows.h>"
  "#[ \t]*include[ \t]*<(unistd|fcntl|dirent|dlfcn|poll|pthread|signal|termios)\\.h>"
  "#[ \t]*include[ \t]*<sys/")        # POSIX

set(found "")
set(count 0)
# Appends to `found` each line of the files matching GLOBS that matches one of PATTERNS.
function(scan)
  cmake_parse_arguments(arg "" "" "GLOBS;PATTERNS" ${ARGN})
  file(GLOB files ${arg_GLOBS})
  list(LENGTH files n)
  math(EXPR total "${count} + ${n}")
  set(count ${total} PARENT_SCOPE)
  foreach(path IN LISTS files)
    file(STRINGS "${path}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      foreach(pattern IN LISTS arg_PATTERNS)
        if(" ${line}" MATCHES "${pattern}")
          file(RELATIVE_PATH shown "${ROOT}" "${path}")
          string(APPEND found "  ${shown}:${number}: ${line}\n")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(found "${found}" PARENT_SCOPE)
endfunction()

scan(GLOBS
    ${ROOT}/toolkit/*.h ${ROOT}/toolkit/*.cpp
    ${ROOT}/ui/*.h ${ROOT}/ui/*.cpp
    ${ROOT}/tests/toolkit/*.h ${ROOT}/tests/toolkit/*.cpp
    ${ROOT}/tests/ui/*.h ${ROOT}/tests/ui/*.cpp
    ${ROOT}/tests/support/*.h
  PATTERNS ${qt_patterns} ${windows_patterns})
scan(GLOBS ${ROOT}/toolkit/*.h ${ROOT}/toolkit/*.cpp ${ROOT}/toolkit/qt/*.h ${ROOT}/toolkit/qt/*.cpp
  PATTERNS ${system_patterns})
scan(GLOBS ${ROOT}/toolkit/posix/*.h ${ROOT}/toolkit/posix/*.cpp
    ${ROOT}/toolkit/windows/*.h ${ROOT}/toolkit/windows/*.cpp
  PATTERNS ${qt_patterns})

if(count LESS 40)
  message(FATAL_ERROR "only ${count} files found under ${ROOT}: the scan looks in the wrong place")
endif()
if(found)
  message(FATAL_ERROR "platform names where they do not belong:\n${found}")
endif()
message(STATUS "${count} files name no platform they must not")
