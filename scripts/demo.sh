#!/usr/bin/env bash
# Shows the adapter at work: installs what is missing, builds the bridge, the
# cluster plug-in and the adapter program into build/release, and runs the
# program on a cluster description (default examples/cluster.json). Further
# arguments go to the program (--cluster, --domain, --service, --plugin).
set -euo pipefail
source "$(dirname "$0")/env.sh"
description=$(realpath -m "${1:-$KOV_ROOT/examples/cluster.json}")
shift $(( $# > 0 ? 1 : 0 ))
build_release_quietly demo-build.log kov_adapter_demo kovbridge kovcluster winclusapi
build="$KOV_ROOT/build/release"
# The bridge loads the plug-in by name along PATH, where the service host puts
# the install root's lib folder for the adapter.
PATH="$build/lib:$PATH" KOV_CLUSTER_DESCRIPTION="$description" exec "$build/bin/kov-adapter-demo" "$@"
