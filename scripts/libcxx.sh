#!/usr/bin/env bash
# Builds and runs every test against LLVM's libc++ (clang 14), the C++ library of the
# Android NDK, with the pinned SQLite and pugixml, in build-libcxx/. Installs what it
# needs on a fresh Debian 12 machine. With --sanitize (CI) the same build also runs
# under the address and undefined-behaviour sanitizers: the phone's compiler and C++
# library checked at once, one build fewer on a two-core machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-libcxx"
sanitize=()
[ "${1:-}" = "--sanitize" ] && sanitize=(-DPOPSLING_SANITIZE=ON)

bash "$root/scripts/install-packages.sh" clang-14 libc++-14-dev libc++abi-14-dev googletest

bash "$root/scripts/setup.sh" "$build" -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DPOPSLING_LIBCXX=ON -DPOPSLING_TOOLS=OFF \
  -DPOPSLING_DEBUG_INFO=-g1 "${sanitize[@]}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
