#!/usr/bin/env bash
# The test command: installs what is missing, then runs two halves side by
# side, each line of output marked with its half:
#   [linux]    builds and runs every test twice (a plain build and one under
#              ASan, UBSan and leak detection), then runs each fuzz target
#              for a bounded time;
#   [windows]  cross-builds both Windows architectures (scripts/windows-build.sh)
#              and runs their suites under Wine.
# Exit status 0 when both halves pass; each half's whole output is also in
# build/test-<half>.log.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$KOV_ROOT/scripts/setup-debian.sh" --windows

run_build() {
  local dir=$1; shift
  cmake -S "$KOV_ROOT" -B "$dir" -DJAVA_HOME="$JAVA_HOME" "$@"
  cmake --build "$dir" -j "$KOV_JOBS"
  ctest --test-dir "$dir" -j "$KOV_JOBS" --output-on-failure --timeout 300
}

linux_half() {
  echo "== plain build =="
  run_build "$KOV_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  echo "== sanitizer build =="
  run_build "$KOV_ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON
  if [ -n "$(ls "$KOV_ROOT"/fuzz/*.cpp 2>/dev/null)" ]; then
    echo "== fuzzing =="
    "$KOV_ROOT/scripts/fuzz.sh" "${KOV_FUZZ_SECONDS:-60}"
  fi
}

windows_half() {
  local arch
  for arch in x86_64 i686; do
    "$KOV_ROOT/scripts/windows-build.sh" --all "$arch"
    echo "== Windows $arch suites under Wine =="
    # On a loaded machine Wine now and then fails to start a test program (a
    # failure after 0.07 s with no output) or crashes one as it exits after
    # all its tests passed; a test that fails is run once more.
    ctest --test-dir "$KOV_ROOT/build/windows-$arch" -j "$KOV_JOBS" --output-on-failure --timeout 300 \
      --repeat until-pass:2
  done
}

# run_half NAME: runs NAME_half with its output marked and logged, and says
# how it ended and when; its exit status is the half's.
# The half runs as a command of its own, never as part of a || or if, where
# the shell would carry on past a failing step.
run_half() {
  local name=$1 log="$KOV_ROOT/build/test-$1.log" start=$SECONDS rc
  set +e
  ( set -e -o pipefail
    "${name}_half" 2>&1 | tee "$log" | sed -u "s/^/[$name] /" )
  rc=$?
  set -e
  echo "[$name] ended with exit status $rc after $((SECONDS - start)) s"
  return "$rc"
}

mkdir -p "$KOV_ROOT/build"
start=$SECONDS
run_half linux & linux=$!
run_half windows & windows=$!
status=0
wait "$linux" || { status=1; echo "[linux] FAILED (log: build/test-linux.log)"; }
wait "$windows" || { status=1; echo "[windows] FAILED (log: build/test-windows.log)"; }
[ "$status" = 0 ] && echo "both halves passed in $((SECONDS - start)) s"
# One closing line for every ctest run of both halves, whose own lines carry
# their half's mark.
cat "$KOV_ROOT"/build/test-*.log |
  sed -n 's/^.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' |
  awk '{ failed += $1; total += $2 } END { printf "%d passed, %d failed\n", total - failed, failed }'
exit "$status"
