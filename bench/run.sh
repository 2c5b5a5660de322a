#!/usr/bin/env bash
# Builds the native benchmarks (Release, build/bench) and runs them and the
# JDK's side on the same machine, each side also decoding the other's
# 10,000-resource document, and both decoding the small request documents;
# then prints the ratios the goals are about.
# Results (Google Benchmark JSON) go to build/bench/results/.
#   KOV_BENCH_REPETITIONS  native repetitions, median reported (default 3)
#   KOV_BENCH_JAVA_SAMPLES JDK samples measured once a benchmark is warm, median
#                          reported (default 5); each is warmed up by calls until
#                          its figure settles
# The figures are only as steady as the machine: run it on an idle one, or
# pin it (taskset -c 2-5 bench/run.sh).
set -euo pipefail
source "$(dirname "$0")/../scripts/env.sh"
"$KOV_ROOT/scripts/setup-debian.sh"
build="$KOV_ROOT/build/bench"
documents="$build/documents"
results="$build/results"
repetitions=${KOV_BENCH_REPETITIONS:-3}
java_samples=${KOV_BENCH_JAVA_SAMPLES:-5}

cmake -S "$KOV_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOV_BENCH=ON -DJAVA_HOME="$JAVA_HOME"
cmake --build "$build" -j "$KOV_JOBS" --target kovxmlbench

mkdir -p "$documents" "$results"
"$build/bin/kovxmlbench" --write-documents="$documents"
"$KOV_ROOT/bench/run-java-bench.sh" --write-documents="$documents"

echo "== native =="
"$build/bin/kovxmlbench" --document="$documents/jdk-resources-10000.xml" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/native.json" --benchmark_out_format=json
echo "== JDK =="
"$KOV_ROOT/bench/run-java-bench.sh" --samples="$java_samples" \
  --document="$documents/native-resources-10000.xml" --json="$results/java.json"

echo "== CPU time per document =="
awk '
  /"name":/ { name = $0; sub(/^[^:]*: *"/, "", name); sub(/",?$/, "", name) }
  /"cpu_time":/ { value = $2; sub(/,$/, "", value); cpu[name] = value + 0 }
  /"time_unit":/ {
    unit = $2; gsub(/[",]/, "", unit)
    scale = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
    cpu[name] *= scale
  }
  function ms(name) { return (name "_median") in cpu ? cpu[name "_median"] : cpu[name] }
  function compare(label, slow, fast, goal) {
    printf "%-56s %10.3f ms / %10.3f ms = %6.2f  (goal %s)\n", label, ms(slow), ms(fast), ms(slow) / ms(fast), goal
  }
  END {
    compare("JDK XMLEncoder / KOVEncoder, 10,000",
            "BM_JavaXMLEncoder/10000", "BM_KOVEncoder/10000", ">= 20")
    compare("JDK XMLEncoder / KOVEncoder, 1,000",
            "BM_JavaXMLEncoder/1000", "BM_KOVEncoder/1000", ">= 20")
    split("one-key ten-keys three-criteria", requests, " ")
    for (r = 1; r <= 3; ++r) {
      compare("JDK XMLDecoder / KOVDecoder, request " requests[r],
              "BM_JavaXMLDecoder/request:" requests[r], "BM_KOVDecoder/request:" requests[r], ">= 2")
    }
    compare("JDK XMLDecoder / KOVDecoder, 1,000, each its own",
            "BM_JavaXMLDecoder/1000", "BM_KOVDecoder/1000", ">= 1.5")
    compare("JDK XMLDecoder / KOVDecoder, 10,000, each its own",
            "BM_JavaXMLDecoder/10000", "BM_KOVDecoder/10000", ">= 1.5")
    compare("JDK XMLDecoder / KOVDecoder, 10,000, the JDK document",
            "BM_JavaXMLDecoder/10000", "BM_KOVDecoder/file:jdk-resources-10000.xml", ">= 1.5")
    compare("JDK XMLDecoder / KOVDecoder, 10,000, the native document",
            "BM_JavaXMLDecoder/file:native-resources-10000.xml", "BM_KOVDecoder/10000", ">= 1.5")
    compare("KOVDecoder / Xerces DOM parse, 1,000",
            "BM_KOVDecoder/1000", "BM_XercesDOMParse/1000", "<= 1.3")
    compare("KOVDecoder / Xerces DOM parse, 10,000",
            "BM_KOVDecoder/10000", "BM_XercesDOMParse/10000", "<= 1.3")
    compare("KOVDecoder / Xerces DOM parse, 10,000, the JDK document",
            "BM_KOVDecoder/file:jdk-resources-10000.xml", "BM_XercesDOMParse/file:jdk-resources-10000.xml", "<= 1.3")
  }
' "$results/native.json" "$results/java.json" | tee "$results/summary.txt"
