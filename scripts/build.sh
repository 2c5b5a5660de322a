#!/usr/bin/env bash
# Builds the deliverables into build/release (installs what is missing first).
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$KOV_ROOT/scripts/setup-debian.sh"
cmake -S "$KOV_ROOT" -B "$KOV_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJAVA_HOME="$JAVA_HOME"
cmake --build "$KOV_ROOT/build/release" -j "$KOV_JOBS"
