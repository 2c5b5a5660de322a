#!/usr/bin/env bash
# The service's whole life under Wine's own service manager, in a fresh
# prefix: the install root made from dist/, the installer, the stored
# configuration, start, RUNNING, the stand-in VM's script inside the service,
# stop, STOPPED, the events and the trace, uninstall; then the failure paths
# and the checks that need a service manager (search order, code pages,
# working folder). One line per step and per check; exit status 1 when a
# check failed. What Wine cannot show is said in a line of its own.
#   service-life.sh --prefix win64|win32 --dist DIR --java-home DIR --clusapi FILE
#                   --probe FILE --work DIR
# --java-home is the stand-in VM's Java home (bin/classic/jvm.dll), --clusapi
# the cluster API stand-in (with its cluster.json beside it), --probe
# kovsvcprobe.exe, all of the programs' architecture; --work a folder of this
# run's own (emptied first; the prefix in it is removed after a run that
# passed, the logs and traces are kept).
set -uo pipefail

usage() { echo "usage: $0 --prefix win64|win32 --dist DIR --java-home DIR --clusapi FILE --probe FILE --work DIR" >&2; exit 2; }
prefix_arch="" dist="" standin_home="" clusapi="" probe="" work=""
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case $1 in
    --prefix) prefix_arch=$2 ;;
    --dist) dist=$2 ;;
    --java-home) standin_home=$2 ;;
    --clusapi) clusapi=$2 ;;
    --probe) probe=$2 ;;
    --work) work=$2 ;;
    *) usage ;;
  esac
  shift 2
done
for value in "$prefix_arch" "$dist" "$standin_home" "$clusapi" "$probe" "$work"; do
  [ -n "$value" ] || usage
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/service-life-lib.sh"

# --- The stand-in VM (tests/windows/jvm/README.md) ------------------------------

standin=com/norvak/kov/test/standin
main_class=$standin/ServiceMain
throwing_text="java.lang.IllegalStateException: the adapter failed at its start"
late_throwing_text="java.lang.IllegalStateException: the adapter failed after running"

# standin_settings [KEY=VALUE...]: the stand-in's settings file beside it.
standin_settings() {
  local file="$java/bin/classic/standin.properties"
  rm -f "$file"
  [ $# = 0 ] || printf '%s\n' "$@" >"$file"
}

# record_text: the stand-in's record in UTF-8 (it keeps the bytes it was
# given, in the ANSI code page).
record_text() {
  local record="$java/bin/classic/record.txt"
  [ -f "$record" ] || return 0
  iconv -f "$(ansi_encoding)" -t UTF-8 "$record" 2>/dev/null || cat "$record"
}
record_value() { record_text | sed -n "s/^$1=//p" | tr -d '\r'; }

# The adapter's session (tests/windows/jvm), which ServiceMain runs inside
# the service, and the transcript of the same script through the real JVM.
session_sources="$here/../jvm"
session_folder="$WINEPREFIX/drive_c/kovsvc-session"

# standin_session_settings: the stand-in's settings that make ServiceMain run
# the adapter's session; the registry value that libWQD reads, in the view
# of the programs' architecture.
standin_session_settings() {
  mkdir -p "$session_folder"
  cp "$session_sources/adapter-session.script" "$session_folder/"
  rm -f "$session_folder/transcript.txt"
  standin_settings "script=$(win_path "$session_folder")\\adapter-session.script" \
    "transcript=$(win_path "$session_folder")\\transcript.txt"
  local view=64
  [ "$(program_arch "$dist/bin/kovsvchost.exe")" = x86_64 ] || view=32
  [ "$prefix_arch" = win64 ] || view=""
  w reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion' /v ProgramFilesDir /t REG_SZ \
    /d 'C:\KOV Program Files' /f ${view:+/reg:$view} >/dev/null
}

expect_script_ran() {
  local waited compared
  for waited in $(seq 600); do
    [ -z "$(record_value script-result)" ] || break
    sleep 0.1
  done
  show "$(record_text | grep -E '^(main-class|main-arg|loaded-library|jni-onload|script-result)=')"
  expect "the main class and its argument" "$(record_value main-class) $(record_value main-arg)" "$main_class -START"
  check "kovbridge.dll loaded from the install root's lib" contains "$(record_value loaded-library)" "$root_win/lib"
  expect "the script's result" "$(record_value script-result)" passed
  if compared=$(cmake -DTRANSCRIPT="$session_folder/transcript.txt" \
      -DREFERENCE="$session_sources/adapter-session.transcript" -P "$session_sources/RunScript.cmake" 2>&1); then
    pass "the session's transcript is the real JVM's (adapter-session.transcript)"
  else
    show "$compared"
    fail "the session's transcript differs from the real JVM's"
  fi
}

# expect_vm_was_given: the VM's options name the install root as written.
expect_vm_was_given() {
  local options
  options=$(record_value option)
  check "the VM's library path is $root_win/lib" contains "$options" "-Djava.library.path=$root_win/lib"
  check "the VM's options name $root_win/lib;$root_win/msg" contains "$options" "$root_win/lib;$root_win/msg"
}

# running_or_say: status 0 when the probe's last output shows the service
# running; otherwise the trace's end says why, and the checks of a running
# service are left out.
running_or_say() {
  [ "$(field STATE "$probe_out")" = 4 ] && return 0
  echo "   not running; the trace's last lines:"
  show "$(trace_text | tail -n 12)"
  fail "the checks of the running service are left out"
  return 1
}

# first_on_path PATH FOLDER...: each FOLDER is on PATH before the folders the
# process inherited (C:\windows and below).
first_on_path() {
  local path=$1 folder entry
  shift
  for folder in "$@"; do
    while IFS= read -r entry; do
      [ "$entry" = "$folder" ] && continue 2
      case ${entry,,} in 'c:\windows'*) return 1 ;; esac
    done < <(printf '%s\n' "$path" | tr ';' '\n')
    return 1
  done
}

# --- The cases ---------------------------------------------------------------

# start_case NAME [LOCALE]: a new session for the case, its log and trace
# kept under NAME.
start_case() {
  case_name=$1
  new_session "${2:-C.UTF-8}" "$work/wine-$1.log"
  codepages=$(w "$probe" codepages)
  remove_leftover
  # What a case reads is what its own run wrote, from the usual properties
  # and the stand-in's defaults unless it says otherwise.
  rm -f "$trace" "$java/bin/classic/record.txt"
  [ ! -d "$cfg" ] || write_properties "$(ansi_encoding)"
  standin_settings
}

expect_status() {
  expect "$1: state" "$(field STATE "$probe_out")" "$2"
  expect "$1: Win32 exit code" "$(field WIN32_EXIT_CODE "$probe_out")" "$3"
  expect "$1: service exit code" "$(field SERVICE_EXIT_CODE "$probe_out")" "$4"
}

life_case() {
  start_case life
  heading "install"
  install_service
  expect "kovsvcctl's exit status" "$install_rc" 0

  heading "the stored configuration, as the manager reports it (sc qc)"
  p config "$service"
  expect "start type (3: demand start)" "$(field START_TYPE "$probe_out")" 3
  expect "account" "$(field ACCOUNT "$probe_out")" "$user"
  expect "command line" "$(field COMMAND_LINE "$probe_out")" "\"$root_win/bin/kovsvchost.exe\" \"$cfg_win/kov.properties\""
  expect "description" "$(field DESCRIPTION "$probe_out")" "The adapter's service under Wine's service manager"
  cannot "the logon as $user: Wine's services run every service as the one user of the prefix"
  if [ -n "$(field FAILURE_ACTIONS_ERROR "$probe_out")" ]; then
    cannot "the failure actions (error $(field FAILURE_ACTIONS_ERROR "$probe_out") for them): Wine neither reports nor applies them"
  else
    expect "failure actions: restart after 20 s, then none" "$(field FAILURE_ACTIONS "$probe_out")" "1/20000 0/0"
    expect "failure count reset period" "$(field FAILURE_RESET_PERIOD "$probe_out")" 0
  fi

  standin_session_settings

  heading "sc start, then RUNNING"
  echo "   \$ sc start $service"
  show "$(w sc start "$service")"
  p wait "$service" 4 60
  expect "RUNNING within 60 s" "$(field REACHED "$probe_out")" yes
  running_or_say && life_while_running "$(field PID "$probe_out")"

  heading "uninstall, and the service is gone"
  uninstall_service
  expect "kovsvcctl's exit status" "$uninstall_rc" 0
  expect_gone
}

# life_while_running PID: the life of the running service, to its stop.
life_while_running() {
  local pid=$1
  heading "the adapter's session, inside the service"
  expect_script_ran

  heading "the search path the host gave the adapter's process"
  local path
  path=$(record_value path)
  show "PATH=$path"
  check "the install root's lib and bin come before the inherited folders" \
    first_on_path "$path" "$root_win/lib" "$root_win/bin"
  check "jvm.dll loaded with the DLL it imports in <java home>\bin alone" \
    test -f "$java/bin/kovjvmruntime.dll" -a ! -e "$root/lib/kovjvmruntime.dll" -a "$(record_value create-result)" = 0

  heading "stop, then STOPPED"
  p stop "$service"
  expect "STOPPED within 90 s" "$(field REACHED "$probe_out")" yes
  expect_status "after the stop" 1 0 0
  expect "the service process's exit code" "$(field PROCESS_EXIT "$probe_out")" 0

  heading "the events the host reported"
  cannot "a stored event log: Wine's event log functions keep nothing; the events are read from its eventlog channel"
  show_events "$pid"
  expect "event ids: starting, running, stop requested, stopped" "$(event_ids "$pid")" \
    "0x40000100 0x40000101 0x40000111 0x40001000"
  expect "the starting event's strings" "$(events "$pid" | head -n 1)" "0x40000100 | $service | $cfg_win/kov.properties"

  heading "the trace ($trace_win)"
  show "$(trace_text | tail -n 8)"
  expect_in_trace "the stop control reached the service" "serviceHandler - Control Stop"
  expect_in_trace "the host called System.exit" "Calling System.exit()"
  expect_in_trace "the VM ran the exit hook" "exitHook - Entry"
  keep_trace life
}

# failure_case NAME MAIN-CLASS SETTINGS STATE-AFTER-START CODE EVENT-CODE PROCESS-EXIT TEXT
# A start that fails, or an adapter that fails once running: the status and
# codes the manager reports, the process's exit code, the failure event, and
# TEXT in the trace.
failure_case() {
  local name=$1 class=$2 settings=$3 started=$4 code=$5 event_code=$6 exit_code=$7 text=$8 pid
  start_case "$name"
  heading "failure: $name"
  write_properties "$(ansi_encoding)" service-main-class="$class"
  standin_settings $settings
  install_service >/dev/null
  expect "installed" "$install_rc" 0
  p start "$service"
  expect "state once the start is over" "$(field STATE "$probe_out")" "$started"
  pid=$(field WATCHED_PID "$probe_out")
  if [ "$started" = 4 ]; then
    p wait "$service" 1 60
    expect "STOPPED while running" "$(field REACHED "$probe_out")" yes
  fi
  expect_status "stopped" 1 "$([ "$code" = 0 ] && echo 0 || echo 1066)" "$code"
  local ended
  ended=$(field PROCESS_EXIT "$probe_out")
  case $ended in
    -*|[0-9]*)
      # Whichever of the host's threads ends the process once the stopped
      # report is out, it ends with the same code.
      expect "the service process's exit code" "$ended" "$exit_code"
      ;;
    *) fail "the service process's end: $ended" ;;
  esac
  show_events "$pid"
  local failed_event="0xC0000110 | $service | $event_code"
  if [ "$event_code" = 0 ]; then
    check "no failure event" test -z "$(events "$pid" | grep -F 0xC0000110)"
  else
    check "the failure event: $failed_event" contains "$(events "$pid")" "$failed_event"
  fi
  if [ "$started" = 1 ]; then
    # The host watches for the main's end while it starts: a start that
    # failed is reported at once, not after its twenty one-second checks.
    check "reported at once: no wait for the main to answer" \
      test "$(trace_text | grep -c 'Sleeping for 1sec')" -lt 20
    expect_not_in_trace "no \"no response\" code" "2001 Unable to get response from service"
  fi
  [ -z "$text" ] || expect_in_trace "the trace says: $text" "$text"
  keep_trace "$name"
  uninstall_service >/dev/null
  expect "uninstalled" "$uninstall_rc" 0
}

# A process that ends without a word: Windows' manager sees it and reports
# the service stopped with ERROR_PROCESS_ABORTED (1067), then applies the
# failure actions.
crash_case() {
  start_case crash
  heading "failure: the service's process crashes while running"
  if start_running; then
    p crash "$service"
    if [ "$(field REACHED "$probe_out")" = yes ]; then
      expect "the manager reports the crash: Win32 exit code" "$(field WIN32_EXIT_CODE "$probe_out")" 1067
    else
      cannot "the manager noticing a crashed process: 20 s after the process ended, the state is still $(field STATE "$probe_out")"
    fi
  fi
  keep_trace crash
}

failure_cases() {
  mv "$java/bin/classic/jvm.dll" "$work/jvm.dll.aside"
  failure_case jvm-missing "$main_class" "" 1 1001 1001 -1 "Unable to load library"
  mv "$work/jvm.dll.aside" "$java/bin/classic/jvm.dll"

  failure_case create-fails "$main_class" create-result=-1 1 1001 1001 -1 "Unable to create Java VM. - JNI_ERR"
  failure_case main-throws-at-once "$standin/ThrowingMain" "" 1 2003 2003 -1 "$throwing_text"
  failure_case main-throws-while-running "$standin/LateThrowingMain" late-throw-seconds=3 4 2003 2003 -1 \
    "$late_throwing_text"
  cannot "the restart after a failure: Wine's service manager applies no failure actions"
  failure_case system-exit-3 "$standin/ExitingMain" "" 1 3 0 3 "exitHook - Entry"
  crash_case
}

# A life from install to uninstall that the checks of a case look into
# while the service runs: start_running, then stop_and_remove.
# start_running's status is 0 when the service runs.
start_running() {
  install_service "${1:-$user}"
  expect "installed" "$install_rc" 0
  p start "$service"
  expect "RUNNING" "$(field STATE "$probe_out")" 4
  running_or_say
}
stop_and_remove() {
  if [ "$(field STATE "$(w "$probe" status "$service")")" = 4 ]; then
    p stop "$service"
    expect "STOPPED with 0/0" \
      "$(field STATE "$probe_out")/$(field WIN32_EXIT_CODE "$probe_out")/$(field SERVICE_EXIT_CODE "$probe_out")" 1/0/0
  fi
  keep_trace "$case_name"
  uninstall_service >/dev/null
  expect "uninstalled" "$uninstall_rc" 0
}

# The installer writes <root>/bin/<exe>: the host runs in <root>\bin, which
# a relative trace path shows.
working_folder_case() {
  start_case working-folder
  heading "the working folder of the host: its program's folder, $root_win\\bin"
  write_properties "$(ansi_encoding)" service-log-file=kovsvc-relative.log
  start_running
  # The probe watched the whole start: the check point advances with each
  # of the host's checks, so that a controller sees progress.
  local seen
  seen=$(printf '%s\n' "$probe_out" | sed -n 's/^CHECKPOINTS=//p' | wc -w)
  check "the check point advanced while it started ($(field CHECKPOINTS "$probe_out"))" test "$seen" -ge 2
  local found
  found=$(cd "$WINEPREFIX/drive_c" && find . -name kovsvc-relative.log | sed 's|^\./||')
  expect "where the relative trace path landed" "$found" "${root#"$WINEPREFIX/drive_c/"}/bin/kovsvc-relative.log"
  find "$WINEPREFIX/drive_c" -name kovsvc-relative.log -delete
  stop_and_remove
}

# code_page_case LOCALE FOLDER USER FOREIGN: the ANSI code page of LOCALE,
# an install under C:\kovsvc\FOLDER and an account USER that the code page
# holds, from a properties file in the code page and from one in UTF-8 with
# a byte order mark; then a value that the code page cannot hold (FOREIGN),
# refused at start with the key named.
code_page_case() {
  local locale=$1 folder=$2 account=$3 foreign=$4 encoding
  start_case "codepage-$locale" "$locale"
  local cp
  cp=$(ansi_encoding)
  heading "the ANSI code page $cp ($locale): an install under C:\\kovsvc\\$folder, the account $account"
  set_install_base "kovsvc/$folder"
  lay_out_install
  for encoding in "$cp" UTF-8-BOM; do
    start_case "codepage-$locale-$encoding" "$locale"
    heading "$cp: the properties file in $encoding"
    write_properties "$encoding"
    install_service "$account"
    p config "$service"
    expect "the account as stored" "$(field ACCOUNT "$probe_out")" "$account"
    p start "$service"
    expect "RUNNING" "$(field STATE "$probe_out")" 4
    if running_or_say; then
      check "the trace is written at $trace_win" test -s "$trace"
      expect_in_trace "the trace names the Java home as written" "Loading JVM from $java_win"
      expect_vm_was_given "$root_win"
    fi
    stop_and_remove
  done
  start_case "codepage-$locale-foreign" "$locale"
  heading "$cp: a value it cannot hold ($foreign), from a UTF-8 file"
  write_properties UTF-8-BOM java-home="$java_win\\$foreign"
  install_service >/dev/null
  expect "the installer refuses it: exit code" "$install_rc" 4
  expect_gone
  # The host refuses it as well, should the file change once installed.
  write_properties "$(ansi_encoding)"
  install_service >/dev/null
  expect "installed from the file in the code page" "$install_rc" 0
  write_properties UTF-8-BOM java-home="$java_win\\$foreign"
  p start "$service"
  expect "the start is refused: STOPPED" "$(field STATE "$probe_out")" 1
  if trace_text | grep "ERROR: - " | grep -qF "java-home"; then
    pass "an error line names the key java-home"
  else
    fail "no error line names the key java-home"
  fi
  expect_not_in_trace "no best-fit character reaches the VM" "Loading JVM from"
  keep_trace "$case_name"
  write_properties "$(ansi_encoding)"
  uninstall_service >/dev/null
  set_install_base kovsvc
}

code_page_cases() {
  code_page_case de_DE.UTF-8 "jävä€" "Jürgen" "Zażółć"
  code_page_case ja_JP.UTF-8 "日本語" "山田" "jävä"
}

# The fresh prefix, and the install layout made from dist/.
prepare() {
  heading "a fresh $prefix_arch prefix for the $(program_arch "$dist/bin/kovsvchost.exe") programs"
  make_prefix
  check "the prefix is made" test -d "$WINEPREFIX/drive_c/windows"
  start_case prefix
  show "$codepages"

  heading "the install root from dist/ ($root_win), the Java home ($java_win), the properties"
  lay_out_install
  check "bin holds the two programs and nothing else" \
    test "$(ls "$root/bin" | tr '\n' ' ')" = "kovsvcctl.exe kovsvchost.exe "
  check "lib holds the five DLLs and the runtime DLLs they import" has_runtime_in_lib
  check "no DLL lies in bin" test -z "$(find "$root/bin" -iname '*.dll')"
  check "the stand-in jvm.dll lies at <java home>/bin/classic/jvm.dll" test -f "$java/bin/classic/jvm.dll"
  echo "   test set-up only: the cluster API stand-in as $(win_path "$clusapi_home")\\clusapi.dll (override clusapi=n)"
}

# --- The run -------------------------------------------------------------------

prepare
life_case
working_folder_case
failure_cases
code_page_cases

finish_run
