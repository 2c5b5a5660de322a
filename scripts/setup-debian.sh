#!/usr/bin/env bash
# Installs, on a Debian machine, every package that building and testing need;
# with --windows also what the Windows build and its tests under Wine need.
# Runs apt only when something is missing.
set -euo pipefail
packages=(
  cmake g++ make clang libclang-rt-14-dev pkg-config
  libicu-dev libxerces-c-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless libcrypt-dev
)
if [ "${1:-}" = --windows ]; then
  # wine32 runs the 32-bit programs; dpkg-dev unpacks Debian's source packages;
  # locales holds the sources of the locales that the service's text tests
  # run Wine in.
  packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
             wine wine64 wine32:i386 dpkg-dev locales)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
