# The helpers of service-life.sh (sourced): the checks and their lines, the
# Wine prefix and its sessions, the install layout, and what the service
# manager, the event log channel and the trace say.

# --- Lines and checks -------------------------------------------------------

failures=0
heading() { echo; echo "== $*"; }
show() { [ -z "$1" ] || printf '%s\n' "$1" | sed 's/^/   | /'; }
pass() { echo "   ok: $*"; }
fail() { echo "   FAILED: $*"; failures=$((failures + 1)); }
# What Wine cannot show is said, never passed quietly.
cannot() { echo "   not shown under Wine: $*"; }
# check WHAT COMMAND...: one line for the check, by the command's status.
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
# expect WHAT ACTUAL EXPECTED
expect() {
  if [ "$2" = "$3" ]; then pass "$1: $2"; else fail "$1: $2, expected $3"; fi
}
contains() { case $1 in *"$2"*) return 0 ;; *) return 1 ;; esac; }
# field NAME TEXT: the value of the NAME=value line of the probe's output.
field() { printf '%s\n' "$2" | sed -n "s/^$1=//p" | tr -d '\r' | head -n 1; }

# A run that is ended leaves no server or service process behind.
trap end_session EXIT
trap 'exit 1' INT TERM

finish_run() {
  end_session
  echo
  if [ "$failures" = 0 ]; then
    echo "every check passed"
    rm -rf "$WINEPREFIX"
  else
    echo "$failures checks FAILED (logs and traces: $work)"
  fi
  [ "$failures" = 0 ]
}

# --- Wine --------------------------------------------------------------------

unset DISPLAY WINEPATH
export WINEPREFIX="$work/prefix"
export WINEARCH="$prefix_arch"
# No debugger, so that a crash ends the process; no Mono or Gecko set-up.
# clusapi=n: our cluster API stand-in, not Wine's, which describes no cluster.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=;winedbg.exe=;clusapi=n"
# Wine's event log functions are stubs that say what they were given on
# these channels; +pid tells the service's lines from the others'.
export WINEDEBUG="-all,+pid,fixme+advapi,+eventlog"
wine=$(command -v wine)

# The machine code of a PE file: x86_64 or i686.
program_arch() {
  local header machine
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  machine=$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')
  case $machine in 8664) echo x86_64 ;; 014c) echo i686 ;; *) echo "machine-$machine" ;; esac
}

# The Windows folder of system DLLs for programs of the tested architecture.
system_dll_folder() {
  if [ "$prefix_arch" = win64 ] && [ "$(program_arch "$dist/bin/kovsvchost.exe")" = i686 ]; then
    echo "$WINEPREFIX/drive_c/windows/syswow64"
  else
    echo "$WINEPREFIX/drive_c/windows/system32"
  fi
}

end_session() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  return 0
}

make_prefix() {
  rm -rf "$work"
  mkdir -p "$work"
  # Programs that run from here write nothing into the build.
  cd "$work" || return 1
  make_locales
  session_log="$work/wineboot.log"
  session_env=(LC_ALL=C.UTF-8)
  env "${session_env[@]}" "$wine" wineboot --init >/dev/null 2>>"$session_log"
  end_session
}

# Wine takes the ANSI code page from the locale (LC_ALL), and the locale must
# exist for its file names to be UTF-8: the two the code page checks run in
# are made here, for this run alone.
make_locales() {
  local locale
  export LOCPATH="$work/locales"
  mkdir -p "$LOCPATH"
  for locale in de_DE ja_JP; do
    localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >/dev/null 2>&1 ||
      fail "the locale $locale.UTF-8 cannot be made (localedef, from the package locales)"
  done
}

# new_session LOCALE LOG: a new wineserver session whose programs
# (services.exe and the service's process among them) run in the locale (its
# code page is the ANSI code page) and write Wine's debug lines to LOG.
new_session() {
  end_session
  session_log=$2
  : >"$session_log"
  session_env=(LC_ALL="$1" LANG="$1")
  # A server that stays: one that ends once no program of ours runs takes
  # the service's process with it.
  wineserver -p >/dev/null 2>&1
}

# w PROGRAM ARGS...: runs a Windows program in the session; one that hangs
# is ended after two minutes.
w() { timeout 120 env "${session_env[@]}" "$wine" "$@" 2>>"$session_log"; }

# The ANSI code page of the session, as iconv names it.
ansi_encoding() { echo "CP$(field ACP "$codepages")"; }

# win_path UNIX-PATH: the path under drive_c as Windows writes it.
win_path() {
  local relative=${1#"$WINEPREFIX/drive_c/"}
  printf 'C:\\%s' "${relative//\//\\}"
}

# --- The install layout ------------------------------------------------------

service=KovLifeService
user=kovsvc
password='Life-1!pass'

# set_install_base NAME: the folder under C:\ that holds the install root,
# the configuration folder, the Java home and the trace.
set_install_base() {
  base="$WINEPREFIX/drive_c/$1"
  root="$base/root"
  cfg="$base/cfg"
  java="$base/java"
  trace="$base/trace.log"
  properties="$cfg/kov.properties"
  root_win=$(win_path "$root")
  cfg_win=$(win_path "$cfg")
  java_win=$(win_path "$java")
  properties_win=$(win_path "$properties")
  # The trace path written with forward slashes, as the host takes either.
  trace_win=$(win_path "$trace")
  trace_win=${trace_win//\\//}
}
set_install_base kovsvc
clusapi_home=""

has_runtime_in_lib() {
  local name
  for name in kovcore.dll kovbridge.dll kovcluster.dll kovlogon.dll libWQD.dll libstdc++-6.dll libwinpthread-1.dll \
    icuuc72.dll libxerces-c.dll; do
    [ -f "$root/lib/$name" ] || { echo "   missing: lib/$name"; return 1; }
  done
}

# properties_text [NAME=VALUE...]: the service's properties, with values
# replaced or added by the arguments (an empty value removes the key).
properties_text() {
  local -A values=(
    [service-name]=$service
    [service-description]="The adapter's service under Wine's service manager"
    [service-startup-type]=MANUAL
    [service-exe]=kovsvchost.exe
    [service-main-class]=$main_class
    [service-log-file]=$trace_win
    [service-properties-file]=kov.properties
    [kov-install-root]=$root_win
    [kov-cfg-root]=$cfg_win
    [java-home]=$java_win
    [event-msgdll-name]="$root_win\\bin\\kovmsg.dll"
    [service-jaas-properties]=jaas.properties
    [service-pelkit-properties]=pelkit.properties
    [service-kov-properties]=kov-adapter.properties
    [service-ssl-properties]=ssl.properties
    [service-failure-action]=RESTART_ONCE
  )
  local setting key
  for setting in "$@"; do
    values[${setting%%=*}]=${setting#*=}
  done
  for key in "${!values[@]}"; do
    [ -z "${values[$key]}" ] || printf '%s=%s\r\n' "$key" "${values[$key]}"
  done | sort
}

# write_properties ENCODING [NAME=VALUE...]: the properties file in that
# encoding (CP1252, CP932, UTF-8, or UTF-8-BOM: UTF-8 after a byte order mark).
write_properties() {
  local encoding=$1
  shift
  mkdir -p "$cfg"
  case $encoding in
    UTF-8-BOM) { printf '\xef\xbb\xbf'; properties_text "$@"; } >"$properties" ;;
    *) properties_text "$@" | iconv -f UTF-8 -t "$encoding" >"$properties" ;;
  esac
}

lay_out_install() {
  rm -rf "$base"
  mkdir -p "$root/msg" "$java"
  cp -r "$dist/bin" "$dist/lib" "$root/"
  cp -r "$standin_home/." "$java/"
  rm -f "$java/bin/classic/record.txt" "$java/bin/classic/standin.properties"
  clusapi_home=$(system_dll_folder)
  cp "$clusapi" "$clusapi_home/clusapi.dll"
  cp "$(dirname "$clusapi")/cluster.json" "$clusapi_home/cluster.json"
  write_properties "$(ansi_encoding)"
}

# --- The service manager, through the probe and the installer ----------------

probe_out=""
# p COMMAND ARGS...: runs the probe, shows and keeps its output. The probe
# always says something; no output at all is Wine failing to start it, as a
# loaded machine now and then sees, and it is run once more.
p() {
  probe_out=$(w "$probe" "$@")
  if [ -z "$probe_out" ]; then
    echo "   (Wine did not start the probe; once more)"
    probe_out=$(w "$probe" "$@")
  fi
  show "$probe_out"
}

install_service() {
  local account=${1:-$user}
  echo "   \$ kovsvcctl.exe $properties_win -INSTALL $account -   (the password on standard input)"
  install_out=$(printf '%s\r\n' "$password" | w "$root/bin/kovsvcctl.exe" "$properties_win" -INSTALL "$account" -)
  install_rc=$?
  show "$install_out"
}

uninstall_service() {
  echo "   \$ kovsvcctl.exe $properties_win -UNINSTALL"
  uninstall_out=$(w "$root/bin/kovsvcctl.exe" "$properties_win" -UNINSTALL)
  uninstall_rc=$?
  show "$uninstall_out"
}

# remove_leftover: a service that a failed case left installed is removed,
# so that each case starts from no service (a new session has ended its
# process).
remove_leftover() {
  [ -n "$(field STATE "$(w "$probe" status "$service")")" ] || return 0
  echo "   (removing the service that the case before left installed)"
  w "$root/bin/kovsvcctl.exe" "$properties_win" -UNINSTALL >/dev/null
}

# expect_gone: the manager no longer knows the service.
expect_gone() {
  p status "$service"
  expect "the manager knows the service no more (error)" "$(field ERROR "$probe_out")" 1060
}

# --- What the host reported --------------------------------------------------

# events PID: the events that process reported, one line each: the id, then
# the insertion strings, " | " between them.
events() {
  local pid
  pid=$(printf '%04x' "$1")
  awk -v pid="$pid:" '
    index($0, pid) != 1 { next }
    /:fixme:advapi:ReportEventW \(/ {
      if (event != "") print event
      split(substr($0, index($0, "(") + 1), arguments, ",")
      event = toupper(arguments[4])
      sub(/^0X/, "0x", event)
      next
    }
    /:eventlog:ReportEventW L"/ {
      text = $0
      sub(/^[^"]*"/, "", text)
      sub(/"$/, "", text)
      gsub(/\\\\/, "\\", text)
      gsub(/\\"/, "\"", text)
      event = event " | " text
    }
    END { if (event != "") print event }' "$session_log"
}

# event_ids PID: the ids alone, on one line.
event_ids() { events "$1" | awk '{ printf "%s%s", (NR > 1 ? " " : ""), $1 }'; }

show_events() {
  echo "   the events of process $1, from Wine's eventlog channel:"
  show "$(events "$1")"
}

# trace_text: the trace file in UTF-8 (the host writes the ANSI code page).
trace_text() {
  [ -f "$trace" ] || return 0
  iconv -f "$(ansi_encoding)" -t UTF-8 "$trace" 2>/dev/null || cat "$trace"
}

# keep_trace NAME: a copy of this case's trace, for a look afterwards.
keep_trace() { [ -f "$trace" ] && cp "$trace" "$work/trace-$1.log"; return 0; }

expect_in_trace() {
  if contains "$(trace_text)" "$2"; then pass "$1"; else fail "$1 (no \"$2\" in the trace)"; fi
}
expect_not_in_trace() {
  if contains "$(trace_text)" "$2"; then fail "$1 (\"$2\" in the trace)"; else pass "$1"; fi
}
