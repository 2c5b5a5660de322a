#!/usr/bin/env bash
# Builds the Windows deliverables, cross-compiled with mingw-w64, into
# build/windows-<arch>/dist/ for each architecture (default: x86_64 i686),
# laid out as the install root: bin/ the two programs, lib/ the five DLLs
# with the ICU, Xerces-C and mingw runtime DLLs they need. Installs what is missing and builds the dependencies first when they
# are not in their cache folder yet (scripts/windows-deps.sh).
#   windows-build.sh [--all] [ARCH...]   --all also builds the test programs
set -euo pipefail
source "$(dirname "$0")/env.sh"

target=(--target dist)
if [ "${1:-}" = --all ]; then
  target=()
  shift
fi
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(x86_64 i686)

for arch in "${arches[@]}"; do
  deps=$("$KOV_ROOT/scripts/windows-deps.sh" --dir "$arch")
  dir="$KOV_ROOT/build/windows-$arch"
  echo "== Windows $arch: $dir (dependencies: $deps) =="
  cmake -S "$KOV_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$KOV_ROOT/cmake/windows/toolchain-$arch.cmake" \
    -DKOV_WINDOWS_DEPS_DIR="$deps" -DJAVA_HOME="$JAVA_HOME"
  cmake --build "$dir" -j "$KOV_JOBS" "${target[@]}"
  echo "== Windows $arch deliverables in $dir/dist:"
  for sub in bin lib; do
    echo "$sub/: $(cd "$dir/dist/$sub" && echo *)"
  done
done
