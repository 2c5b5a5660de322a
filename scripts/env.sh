# Shared settings of the build scripts (sourced).
KOV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export JAVA_HOME=${KOV_JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
export PATH="$JAVA_HOME/bin:$PATH"
KOV_JOBS=${KOV_JOBS:-$(nproc)}

# build_release_quietly LOG TARGET...: installs what is missing, then builds the
# targets into build/release with the build's own output in build/release/LOG,
# so that what a demo shows is the program's run. Shows the log's end and
# exits 1 when the build fails.
build_release_quietly() {
  local log="$KOV_ROOT/build/release/$1"; shift
  "$KOV_ROOT/scripts/setup-debian.sh"
  mkdir -p "$KOV_ROOT/build/release"
  echo "building into $KOV_ROOT/build/release (log: $log)"
  if ! { cmake -S "$KOV_ROOT" -B "$KOV_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJAVA_HOME="$JAVA_HOME" &&
         cmake --build "$KOV_ROOT/build/release" -j "$KOV_JOBS" --target "$@"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "the build failed; the whole log is $log" >&2
    exit 1
  fi
}
