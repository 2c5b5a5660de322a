# Shared settings of the build scripts (sourced).
KOV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export JAVA_HOME=${KOV_JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
export PATH="$JAVA_HOME/bin:$PATH"
KOV_JOBS=${KOV_JOBS:-$(nproc)}
