# ARM64 Linux with Debian's GCC 12 cross compiler and the arm64 multiarch libraries
# (dpkg --add-architecture arm64; scripts/cross-arm64.sh installs them). Programs built
# with it run here under qemu: ctest and the tests' own child processes go through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross compiler's own C library lives here, for linking. Programs run on the arm64
# multiarch C library (libc6:arm64 in /lib/aarch64-linux-gnu): the cross one (2.36-8) hangs
# in its first pthread_create under qemu on this kernel, the multiarch one does not.
set(POPSLING_ARM64_PREFIX /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)

# Libraries and headers of the target only; programs (ninja, python) of this machine.
set(CMAKE_FIND_ROOT_PATH ${POPSLING_ARM64_PREFIX} /usr/lib/aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the arm64 multiarch .pc files, not this machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
