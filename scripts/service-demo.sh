#!/usr/bin/env bash
# Shows the service's whole life on the stand-ins: installs what is missing,
# builds the service programs, the stand-in service manager and a small Java
# main class into build/release, then, in a state folder of its own, installs
# the service, starts it, stops it and removes it, printing each step and
# its result. Exit status 0 means every step ended as expected.
#   --keep        keeps the temporary folder (state, install root, trace)
#   --build DIR   uses the programs already built in DIR; builds nothing
set -euo pipefail
source "$(dirname "$0")/env.sh"

usage() { echo "usage: $0 [--keep] [--build DIR]"; }
keep=0
build=""
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=1 ;;
    --build) [ $# -ge 2 ] || { usage >&2; exit 2; }; build=$(realpath -m "$2"); shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done

if [ -z "$build" ]; then
  build_release_quietly service-demo-build.log kovsvchost kovsvcctl kovsc kovscm kov_java_service_main
  build="$KOV_ROOT/build/release"
fi
host="$build/bin/kovsvchost"
ctl="$build/bin/kovsvcctl"
sc="$build/bin/kovsc"
jar="$build/java/kov_java_service_main.jar"
for file in "$host" "$ctl" "$sc" "$build/lib/kovscm" "$jar"; do
  [ -e "$file" ] || { echo "missing: $file (build it first, or leave out --build)" >&2; exit 1; }
done

service=KovDemoService
user=kovdemo
# Made here and handed to the installer only: never printed, never written.
password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')

work=$(mktemp -d "${TMPDIR:-/tmp}/kov-service-demo-XXXXXX")
export KOV_PLATFORM_STATE="$work/state"
root="$work/root"
cfg="$work/cfg"
properties="$cfg/kov.properties"
trace="$work/kovsvc-trace.log"
# The recording main class writes what it was given here, then, told nothing
# else, runs until the service host ends the Java virtual machine.
export KOV_TEST_MAIN_REPORT="$work/main-report.txt"
unset KOV_TEST_MAIN_ACTION KOV_TEST_MAIN_DELAY_MS

# A service process that a failed step left running ends with the run.
service_pid() {
  "$sc" query "$service" 2>/dev/null | awk '$1 == "PID" { print $3 }' || true
}
finish() {
  local pid
  pid=$(service_pid)
  if [ -n "$pid" ] && [ "$pid" != 0 ]; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  if [ "$keep" = 1 ]; then
    echo "kept: $work (state folder: $KOV_PLATFORM_STATE)"
  else
    rm -rf "$work"
  fi
}
trap finish EXIT

# The install root holds the host program and the adapter's jars; the
# configuration folder holds the service's properties file.
mkdir -p "$root/bin" "$root/lib" "$root/msg" "$cfg"
ln -s "$host" "$root/bin/kovsvchost"
cp "$jar" "$root/lib/kovdemo.jar"
cat >"$properties" <<EOF
service-name=$service
service-description=The service of the demo: a Java main class that runs until it is stopped
service-startup-type=MANUAL
service-exe=kovsvchost
service-main-class=com/norvak/kov/test/svc/RecordingMain
service-log-file=$trace
service-properties-file=kov.properties
kov-install-root=$root
kov-cfg-root=$cfg
java-home=$JAVA_HOME
event-msgdll-name=$root/bin/kovmsg.dll
service-jaas-properties=jaas.properties
service-pelkit-properties=pelkit.properties
service-kov-properties=kov-adapter.properties
service-ssl-properties=ssl.properties
EOF

echo "state folder: $KOV_PLATFORM_STATE"
echo "install root: $root"
echo "properties:   $properties"
echo "sleep scale:  ${KOV_SLEEP_SCALE:-1}"

# The service's folder under services/ is named by a digest of its name; its
# config record keeps the name itself.
service_folder() {
  local config
  for config in "$KOV_PLATFORM_STATE"/services/*/config; do
    if grep -qxF "Name=$service" "$config" 2>/dev/null; then
      dirname "$config"
      return
    fi
  done
}

step=0
outputs=""
heading() {
  step=$((step + 1))
  echo
  echo "== $step. $1"
}
indent() { sed 's/^/   | /'; }
ok() { echo "   -> ok: $1"; }
fail() {
  echo "   -> FAILED: $1"
  if [ -f "$trace" ]; then
    echo "   the trace's last lines:"
    tail -n 20 "$trace" | indent
  fi
  local log
  log="$(service_folder)/output.log"
  if [ -s "$log" ]; then
    echo "   the service's output:"
    tail -n 20 "$log" | indent
  fi
  exit 1
}

# Runs a command, shows it (as SHOWN) and its output, and checks its exit status.
run() {
  local title=$1 shown=$2 expected=$3 rc=0
  shift 3
  heading "$title"
  echo "   \$ $shown"
  output=$("$@" 2>&1) || rc=$?
  outputs+="$output"$'\n'
  [ -z "$output" ] || printf '%s\n' "$output" | indent
  [ "$rc" = "$expected" ] || fail "exit status $rc, expected $expected"
  ok "exit status $rc"
}

field() { printf '%s\n' "$output" | awk -v name="$1" '$1 == name { print $3 }'; }

# The password goes on standard input ("-" in its place), never on the
# command line, which every local user can read.
with_password() { printf '%s\n' "$password" | "$@"; }
run "install the service as user $user with a generated password" \
  "printf '%s\\n' '<generated password>' | kovsvcctl $properties -INSTALL $user -" 0 \
  with_password "$ctl" "$properties" -INSTALL "$user" -

run "its stored configuration" "kovsc qc $service" 0 "$sc" qc "$service"
[ "$(field START_TYPE)" = 3 ] || fail "start type $(field START_TYPE), expected 3 (demand start)"
printf '%s\n' "$output" | grep -qF "SERVICE_START_NAME : $user" || fail "the service does not run as $user"

run "start it" "kovsc start $service" 0 "$sc" start "$service"
run "wait until it is running" "kovsc wait $service RUNNING 60" 0 "$sc" wait "$service" RUNNING 60

heading "what the Java main class was given"
for _ in $(seq 600); do
  grep -qx started "$KOV_TEST_MAIN_REPORT" 2>/dev/null && break
  sleep 0.1
done
grep -qx started "$KOV_TEST_MAIN_REPORT" 2>/dev/null || fail "the main class never started"
grep -v '^PATH=' "$KOV_TEST_MAIN_REPORT" | indent
ok "RecordingMain runs with the argument -START"

run "its status while it runs" "kovsc query $service" 0 "$sc" query "$service"
[ "$(field STATE)" = 4 ] || fail "state $(field STATE), expected 4 (RUNNING)"
[ "$(field PID)" != 0 ] || fail "no service process"

run "stop it" "kovsc stop $service" 0 "$sc" stop "$service"
run "wait until it is stopped" "kovsc wait $service STOPPED 60" 0 "$sc" wait "$service" STOPPED 60

# The manager hears of the stop before the host process has quite ended.
heading "the service process ends"
for _ in $(seq 600); do
  output=$("$sc" query "$service" 2>&1) || true
  [ "$(field PID)" = 0 ] && [ "$(field PROCESS_EXIT)" != -1 ] && break
  sleep 0.1
done
printf '%s\n' "$output" | grep -E 'STATE|WIN32_EXIT_CODE|PID|PROCESS_EXIT' | indent
[ "$(field PID)" = 0 ] || fail "the service process is still there"
[ "$(field PROCESS_EXIT)" = 0 ] || fail "the process ended with $(field PROCESS_EXIT), expected 0"
ok "exit status 0"

heading "the event log lines the service wrote (eventlog/Application.log)"
events="$KOV_PLATFORM_STATE/eventlog/Application.log"
while IFS=$'\t' read -r time _ source type id _ strings; do
  hex=$(printf '0x%08X' "$id")
  printf '%s  %-11s %-8s %s  %s\n' "$time" "$source" "$type" "$hex" "${strings//$'\t'/ | }"
done <"$events" | indent
ids=$(cut -f5 "$events" | while read -r id; do printf '0x%08X ' "$id"; done)
# Starting, running, stop requested, stopped.
[ "$ids" = "0x40000100 0x40000101 0x40000111 0x40001000 " ] || fail "events $ids"
ok "starting, running, stop requested, stopped"

heading "the trace file's last lines ($trace)"
tail -n 12 "$trace" | indent
grep -qF "serviceHandler - Control Stop" "$trace" || fail "the trace holds no stop control"
ok "the stop control reached the service"

run "uninstall it" "kovsvcctl $properties -UNINSTALL" 0 "$ctl" "$properties" -UNINSTALL
# ERROR_SERVICE_DOES_NOT_EXIST (1060) as kovsc's exit status: 1060 % 255 + 1.
run "the service is gone" "kovsc query $service" 41 "$sc" query "$service"

heading "the password is in no file the run left, nor in any output"
files=$(find "$work" -type f | wc -l)
if grep -rlF -e "$password" "$work"; then
  fail "the files above hold the password"
fi
case $outputs in
  *"$password"*) fail "a step's output shows the password" ;;
esac
ok "none of the $files files under $work holds it"

echo
echo "every step ended as expected"
