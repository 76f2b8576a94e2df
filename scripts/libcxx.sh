#!/usr/bin/env bash
# Builds and runs every test against LLVM's libc++ (clang 14), the C++ library of the
# Android NDK, with the pinned SQLite and pugixml, in build-libcxx/. Installs what it
# needs on a fresh Debian 12 machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-libcxx"

missing=()
for p in clang-14 libc++-14-dev libc++abi-14-dev googletest; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

bash "$root/scripts/setup.sh" "$build" -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DPOPSLING_LIBCXX=ON -DPOPSLING_TOOLS=OFF
cd "$build"
ctest --output-on-failure -j "$(nproc)"
