#!/usr/bin/env bash
# The service's life on the Linux stand-ins with the JVM stand-in as its Java
# runtime: installed, started, the adapter's session run inside the service
# (ServiceMain), stopped through System.exit and the exit hook, uninstalled.
#   ServiceLife.sh BIN-FOLDER LIB-FOLDER JAVA-HOME SCRIPT REFERENCE RUN-SCRIPT-CMAKE
# Each step's failure ends the test with what went wrong.
set -euo pipefail
bin=$1 lib=$2 standin_home=$3 script=$4 reference=$5 run_script=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KOV_PLATFORM_STATE=$work/state KOV_SLEEP_SCALE=0.1
service=KOVJvmStandinLife
root=$work/root home=$work/java-home cfg=$work/cfg
fail() { echo "FAILED: $*"; echo "--- trace:"; tail -20 "$work/trace.log" 2>/dev/null || true; exit 1; }

mkdir -p "$root/bin" "$root/lib" "$root/msg" "$cfg"
ln -s "$bin/kovsvchost" "$root/bin/kovsvchost"
for file in "$lib"/*.so "$lib/cluster.json"; do ln -s "$file" "$root/lib/"; done
cp -r "$standin_home" "$home"
server=$home/lib/server
rm -f "$server/record.txt" "$server/standin.properties"
printf 'script=%s\ntranscript=%s\n' "$script" "$work/transcript.txt" >"$server/standin.properties"
"$bin/kovreg" set 'HKLM\Software\Microsoft\Windows\CurrentVersion' ProgramFilesDir REG_SZ 'C:\KOV Program Files'
cat >"$cfg/kov.properties" <<PROPERTIES
service-name=$service
service-description=The JVM stand-in's service life
service-startup-type=MANUAL
service-exe=kovsvchost
service-main-class=com/norvak/kov/test/standin/ServiceMain
service-log-file=$work/trace.log
service-properties-file=kov.properties
kov-install-root=$root
kov-cfg-root=$cfg
java-home=$home
event-msgdll-name=$root/bin/kovmsg.dll
service-jaas-properties=jaas.properties
service-pelkit-properties=pelkit.properties
service-kov-properties=kov-adapter.properties
service-ssl-properties=ssl.properties
PROPERTIES

printf 'x\n' | "$bin/kovsvcctl" "$cfg/kov.properties" -INSTALL kovjvm - >/dev/null || fail "install"
"$bin/kovsc" start "$service" >/dev/null || fail "start"
"$bin/kovsc" wait "$service" RUNNING 60 >/dev/null || fail "RUNNING"
for _ in $(seq 1 600); do
  grep -q '^script-result=' "$server/record.txt" 2>/dev/null && break
  sleep 0.1
done
grep -qx 'script-result=passed' "$server/record.txt" || fail "the script inside the service: $(grep script-result "$server/record.txt")"
cmake -DTRANSCRIPT="$work/transcript.txt" -DREFERENCE="$reference" -P "$run_script" || fail "the transcript"
"$bin/kovsc" stop "$service" >/dev/null || fail "stop"
"$bin/kovsc" wait "$service" STOPPED 60 >/dev/null || fail "STOPPED"
"$bin/kovsc" query "$service" | grep -Eq 'PROCESS_EXIT +: 0$' || fail "the process's exit: $("$bin/kovsc" query "$service")"
for line in 'main-class=com/norvak/kov/test/standin/ServiceMain' 'main-arg=-START' "option=-Djava.library.path=$root/lib" \
    'option=exit (extra info)' 'exit-code=0' 'exit-hook=called'; do
  grep -qxF "$line" "$server/record.txt" || fail "no record line $line"
done
"$bin/kovsvcctl" "$cfg/kov.properties" -UNINSTALL >/dev/null || fail "uninstall"
echo "the service's life on the JVM stand-in went as expected"
