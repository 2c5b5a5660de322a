#!/usr/bin/env bash
# Installs, on a Debian machine, every package that building and testing need.
# Runs apt only when something is missing.
set -euo pipefail
packages=(
  cmake g++ make clang libclang-rt-14-dev pkg-config
  libicu-dev libxerces-c-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless libcrypt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
