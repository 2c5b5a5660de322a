#!/usr/bin/env bash
# Times the JDK's XMLEncoder and XMLDecoder on resource lists of 100, 1,000 and
# 10,000 resources, reported like the native Google Benchmark programs so that
# both can be compared on one machine. Arguments go to the program, e.g.
#   bench/run-java-bench.sh --samples=9 --json=build/java-bench.json
#   bench/run-java-bench.sh --document=resources-10000.xml   (a native document)
set -euo pipefail
source "$(dirname "$0")/../scripts/env.sh"
classes="$KOV_ROOT/build/java-bench/classes"
rm -rf "$classes"
mkdir -p "$classes"
mapfile -t sources < <(find "$KOV_ROOT/tests/java/interop/com/norvak/kov/sdk" "$KOV_ROOT/bench/java" -name '*.java')
"$JAVA_HOME/bin/javac" -encoding UTF-8 --release 17 -Xlint:all -Werror -d "$classes" "${sources[@]}"
# A fixed heap keeps the collector's resizing out of the figures.
exec "$JAVA_HOME/bin/java" -Xms2g -Xmx2g -cp "$classes" com.norvak.kov.bench.JavaXMLBench "$@"
