#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build/fuzz and runs each
# for the given number of seconds (default 60), starting from the seed
# documents in fuzz/corpus/, or in fuzz/seeds/<target>/ for a target that
# has seeds of its own. A crash, leak, sanitizer report, slow input or
# out-of-memory fails the script; the input that did it lies in
# build/fuzz/artifacts/.
set -euo pipefail
source "$(dirname "$0")/env.sh"
seconds=${1:-60}
dir="$KOV_ROOT/build/fuzz"

CC=clang CXX=clang++ cmake -S "$KOV_ROOT" -B "$dir" -DKOV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DJAVA_HOME="$JAVA_HOME"
cmake --build "$dir" -j "$KOV_JOBS"

mkdir -p "$dir/artifacts"
for source in "$KOV_ROOT"/fuzz/*.cpp; do
  target=$(basename "$source" .cpp)
  # New inputs go to the working corpus; the seeds stay as they are.
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$dir/artifacts/$target-")
  if [ -f "$KOV_ROOT/fuzz/$target.dict" ]; then
    options+=(-dict="$KOV_ROOT/fuzz/$target.dict")
  fi
  # fuzz/<target>.options: more libFuzzer flags of that target, one a line.
  if [ -f "$KOV_ROOT/fuzz/$target.options" ]; then
    mapfile -t extra < "$KOV_ROOT/fuzz/$target.options"
    options+=("${extra[@]}")
  fi
  # A target with seeds of its own (fuzz/seeds/<target>/) starts from those.
  seeds="$KOV_ROOT/fuzz/corpus"
  if [ -d "$KOV_ROOT/fuzz/seeds/$target" ]; then
    seeds="$KOV_ROOT/fuzz/seeds/$target"
  fi
  echo "== $target for ${seconds} s =="
  "$dir/bin/$target" "${options[@]}" "$corpus" "$seeds"
done
