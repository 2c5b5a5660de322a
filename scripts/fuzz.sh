#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build/fuzz and runs
# them all side by side, each for the given number of seconds (default 60),
# starting from the seed documents in fuzz/corpus/, or in fuzz/seeds/<target>/
# for a target that has seeds of its own. Each target writes its own log,
# build/fuzz/logs/<target>.log, shown target by target once all have ended.
# A crash, leak, sanitizer report, slow input or out-of-memory of any target
# fails the script, which then names the targets that failed and the inputs
# that did it (in build/fuzz/artifacts/).
set -euo pipefail
source "$(dirname "$0")/env.sh"
seconds=${1:-60}
dir="$KOV_ROOT/build/fuzz"

CC=clang CXX=clang++ cmake -S "$KOV_ROOT" -B "$dir" -DKOV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DJAVA_HOME="$JAVA_HOME"
cmake --build "$dir" -j "$KOV_JOBS"

# fuzz_target TARGET: runs one target for the given time, its output to its log.
fuzz_target() {
  local target=$1
  # New inputs go to the working corpus; the seeds stay as they are.
  local corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  local options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$dir/artifacts/$target-")
  if [ -f "$KOV_ROOT/fuzz/$target.dict" ]; then
    options+=(-dict="$KOV_ROOT/fuzz/$target.dict")
  fi
  # fuzz/<target>.options: more libFuzzer flags of that target, one a line.
  if [ -f "$KOV_ROOT/fuzz/$target.options" ]; then
    local extra
    mapfile -t extra < "$KOV_ROOT/fuzz/$target.options"
    options+=("${extra[@]}")
  fi
  # A target with seeds of its own (fuzz/seeds/<target>/) starts from those.
  local seeds="$KOV_ROOT/fuzz/corpus"
  if [ -d "$KOV_ROOT/fuzz/seeds/$target" ]; then
    seeds="$KOV_ROOT/fuzz/seeds/$target"
  fi
  "$dir/bin/$target" "${options[@]}" "$corpus" "$seeds" > "$dir/logs/$target.log" 2>&1
}

mkdir -p "$dir/artifacts" "$dir/logs"
targets=()
pids=()
# An interrupted run stops the targets it started.
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM
for source in "$KOV_ROOT"/fuzz/*.cpp; do
  target=$(basename "$source" .cpp)
  targets+=("$target")
  fuzz_target "$target" &
  pids+=($!)
done
echo "== ${#targets[@]} targets side by side for ${seconds} s: ${targets[*]} =="

failed=()
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== $target (exit $status; log: $dir/logs/$target.log) =="
  cat "$dir/logs/$target.log"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
  fi
done

if [ "${#failed[@]}" -eq 0 ]; then
  echo "== every fuzz target passed: ${targets[*]} =="
  exit 0
fi
for target in "${failed[@]}"; do
  echo "FAILED: $target (log: $dir/logs/$target.log)" >&2
  # libFuzzer names each input it keeps as a finding.
  sed -n 's/.*Test unit written to \(.*\)$/  input: \1/p' "$dir/logs/$target.log" >&2
done
exit 1
