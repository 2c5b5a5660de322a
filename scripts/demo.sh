#!/usr/bin/env bash
# Shows the adapter at work: installs what is missing, builds the bridge, the
# cluster plug-in and the adapter program into build/release, and runs the
# program on a cluster description (default examples/cluster.json). Further
# arguments go to the program (--cluster, --domain, --service, --plugin).
set -euo pipefail
source "$(dirname "$0")/env.sh"
description=$(realpath -m "${1:-$KOV_ROOT/examples/cluster.json}")
shift $(( $# > 0 ? 1 : 0 ))
"$KOV_ROOT/scripts/setup-debian.sh"
build="$KOV_ROOT/build/release"
# The build's own output goes to a log, so that the adapter's is what the run shows.
log="$build/demo-build.log"
mkdir -p "$build"
echo "building into $build (log: $log)"
if ! { cmake -S "$KOV_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJAVA_HOME="$JAVA_HOME" &&
       cmake --build "$build" -j "$KOV_JOBS" --target kov_adapter_demo kovbridge kovcluster winclusapi; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "the build failed; the whole log is $log" >&2
  exit 1
fi
KOV_CLUSTER_DESCRIPTION="$description" exec "$build/bin/kov-adapter-demo" "$@"
