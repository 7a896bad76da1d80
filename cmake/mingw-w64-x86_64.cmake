# Cross-building for 64-bit Windows with Debian's MinGW-w64 (POSIX threads), linked statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSELLON_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSELLON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSELLON_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSELLON_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSELLON_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ run time and winpthread go into each exe, which then needs only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs and tools run under Wine, in a prefix of the build folder's own.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  get_filename_component(TESSELLON_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSELLON_SOURCE_ROOT}/scripts/wine.sh run ${CMAKE_BINARY_DIR})
endif()
