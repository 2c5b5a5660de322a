#!/usr/bin/env bash
# Builds the libraries the Windows build links (ICU, Xerces-C, GoogleTest)
# with the mingw-w64 compilers of each architecture: ICU and Xerces-C from
# Debian's source packages of the versions the Linux build uses, GoogleTest
# from /usr/src/googletest. They go to a cache folder outside the clone,
# $KOV_WINDOWS_DEPS (default ~/.cache/kov-windows-deps), one folder per
# architecture named by the versions and the toolchain. A finished folder is
# used as it is; a missing or unfinished one is built again.
#   windows-deps.sh [ARCH...]    builds what is missing (default: x86_64 i686)
#   windows-deps.sh --dir ARCH   prints the folder of ARCH, building it if missing
set -euo pipefail
source "$(dirname "$0")/env.sh"
cache=${KOV_WINDOWS_DEPS:-$HOME/.cache/kov-windows-deps}

print_dir=0
if [ "${1:-}" = --dir ]; then
  print_dir=1
  shift
fi
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(x86_64 i686)
for arch in "${arches[@]}"; do
  case $arch in
    x86_64|i686) ;;
    *) echo "unknown architecture: $arch (x86_64 or i686)" >&2; exit 2 ;;
  esac
done

"$KOV_ROOT/scripts/setup-debian.sh" --windows >&2

# Versions without epoch and Debian revision.
upstream() { sed -E 's/^[0-9]+://; s/[-+~].*//' <<<"$1"; }
installed() { dpkg-query -W -f="\${$2}" "$1"; }
icu_version=$(installed libicu-dev source:Version)
xerces_version=$(installed libxerces-c-dev source:Version)
icu_major=$(upstream "$icu_version" | cut -d. -f1)
key_of() {
  local arch=$1
  echo "$arch-icu$(upstream "$icu_version")-xerces$(upstream "$xerces_version")$(
    )-gtest$(upstream "$(installed googletest Version)")$(
    )-gcc$(upstream "$(installed "g++-mingw-w64-${arch//_/-}-posix" Version)")$(
    )-mingw$(upstream "$(installed "mingw-w64-${arch//_/-}-dev" Version)")"
}

log_dir="$cache/logs"
# step NAME LOG COMMAND...: runs a step with its output in a log, timed; shows
# the log's end and fails when the step does.
step() {
  local name=$1 log=$2 start=$SECONDS
  shift 2
  echo "   $name (log: $log)" >&2
  if ! "$@" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "windows-deps: $name failed; the whole log is $log" >&2
    exit 1
  fi
  echo "   $name: $((SECONDS - start)) s" >&2
}

# Debian's source packages need a deb-src entry beside the deb one.
add_source_entry() {
  local list=/etc/apt/sources.list.d/debian.sources
  local sources=/etc/apt/sources.list.d/kov-debian-src.sources
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return 0
  sed 's/^Types:.*/Types: deb-src/' "$list" >"$sources"
  apt-get update
}

# fetch_source PACKAGE VERSION: the unpacked source folder, fetched once.
fetch_source() {
  local package=$1 version=$2
  local dir="$cache/src/${package}_$(upstream "$version")"
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    step "source of $package $version" "$log_dir/source-$package.log" \
      bash -c "cd '$dir' && apt-get source --only-source '$package=$version'"
    touch "$dir/.complete"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1
}

# ICU's own tools (data packaging, code generation) run on the host; a cross
# build of ICU needs a native build of the same version once.
native_icu() {
  local src=$1 dir="$cache/icu$(upstream "$icu_version")-native"
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    step "ICU native tools" "$log_dir/icu-native.log" bash -c "cd '$dir' &&
      '$src/source/configure' --disable-tests --disable-samples --disable-extras &&
      make -j '$KOV_JOBS'"
    touch "$dir/.complete"
  fi
  echo "$dir"
}

# The i686 rules name the data library wrongly: the data would land in
# libicudt<N>.dll and an empty stub in icudt<N>.dll, which is the one the
# common library loads.
fix_icu_mingw32_names() {
  local rules="$1/source/config/mh-mingw"
  sed -i -E 's/^LIBPREFIX=lib$/LIBPREFIX=/; s/^LIBSICU = \$\(LIBPREFIX\)/LIBSICU = lib$(LIBPREFIX)/' "$rules"
}

build_arch() {
  local arch=$1 key dest work triple toolchain icu_src xerces_src native
  key=$(key_of "$arch")
  dest="$cache/$key"
  [ -f "$dest/.complete" ] && return 0
  echo "building the Windows dependencies for $arch into $dest" >&2
  rm -rf "$dest"
  work="$cache/work/$key"
  rm -rf "$work"
  mkdir -p "$work"
  triple=$arch-w64-mingw32
  toolchain="$KOV_ROOT/cmake/windows/toolchain-$arch.cmake"

  add_source_entry >"$log_dir/apt-update.log" 2>&1 ||
    { tail -n 20 "$log_dir/apt-update.log" >&2; exit 1; }
  icu_src=$(fetch_source icu "$icu_version")
  xerces_src=$(fetch_source xerces-c "$xerces_version")
  fix_icu_mingw32_names "$icu_src"
  native=$(native_icu "$icu_src")

  mkdir -p "$work/icu"
  step "ICU $arch" "$log_dir/$key-icu.log" bash -c "cd '$work/icu' &&
    CC=$triple-gcc-posix CXX=$triple-g++-posix '$icu_src/source/configure' --host=$triple \
      --with-cross-build='$native' --prefix='$dest' --enable-shared --disable-static \
      --disable-tests --disable-samples --disable-extras --disable-tools --disable-icuio \
      --disable-layoutex &&
    make -j '$KOV_JOBS' && make install"

  step "Xerces-C $arch" "$log_dir/$key-xerces.log" bash -c "
    cmake -S '$xerces_src' -B '$work/xerces' -DCMAKE_TOOLCHAIN_FILE='$toolchain' \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX='$dest' -DBUILD_SHARED_LIBS=ON \
      -Dtranscoder=windows -Dmessage-loader=inmemory -Dnetwork=OFF -Dmutex-manager=windows \
      -Dxmlch-type=char16_t -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_CURL=ON &&
    cmake --build '$work/xerces' -j '$KOV_JOBS' --target xerces-c &&
    cmake --install '$work/xerces/src'"

  step "GoogleTest $arch" "$log_dir/$key-gtest.log" bash -c "
    cmake -S /usr/src/googletest -B '$work/gtest' -DCMAKE_TOOLCHAIN_FILE='$toolchain' \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX='$dest' -DBUILD_SHARED_LIBS=OFF &&
    cmake --build '$work/gtest' -j '$KOV_JOBS' &&
    cmake --install '$work/gtest'"

  echo "$key" >"$dest/.complete"
  rm -rf "$work"
}

mkdir -p "$cache" "$log_dir"
# One build at a time per cache folder, whoever asks.
exec 9>"$cache/.lock"
flock 9
for arch in "${arches[@]}"; do
  build_arch "$arch"
  if [ "$print_dir" = 1 ]; then
    echo "$cache/$(key_of "$arch")"
  fi
done
