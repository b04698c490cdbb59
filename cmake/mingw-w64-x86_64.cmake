# Cross-compiles kravo.exe for 64-bit Windows with Debian's mingw-w64.
# cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
# The win32 thread model: the program starts no threads, and the posix model's compiler would
# link its pthread library into every executable, a library whose notice the zip would then
# have to carry.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# With wine installed, the end-to-end tests run the .exe under it.
find_program(KRAVO_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(KRAVO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KRAVO_WINE})
endif()
