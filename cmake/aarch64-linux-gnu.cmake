# Cross-compiles kravo for 64-bit Arm Linux with Debian's aarch64-linux-gnu toolchain.
# cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With qemu's user-mode emulator installed, the end-to-end tests run the program under it.
find_program(KRAVO_QEMU_AARCH64 qemu-aarch64)
if(KRAVO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KRAVO_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
