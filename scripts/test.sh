#!/usr/bin/env bash
# The test command: installs what is missing, then builds and runs every test
# twice (a plain build and one under ASan, UBSan and leak detection), then
# runs each fuzz target for a bounded time.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$KOV_ROOT/scripts/setup-debian.sh"

run_build() {
  local dir=$1; shift
  cmake -S "$KOV_ROOT" -B "$dir" -DJAVA_HOME="$JAVA_HOME" "$@"
  cmake --build "$dir" -j "$KOV_JOBS"
  ctest --test-dir "$dir" -j "$KOV_JOBS" --output-on-failure --timeout 300
}

echo "== plain build =="
run_build "$KOV_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build =="
run_build "$KOV_ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON

if [ -n "$(ls "$KOV_ROOT"/fuzz/*.cpp 2>/dev/null)" ]; then
  echo "== fuzzing =="
  "$KOV_ROOT/scripts/fuzz.sh" "${KOV_FUZZ_SECONDS:-60}"
fi
