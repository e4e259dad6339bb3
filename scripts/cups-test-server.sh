#!/usr/bin/env bash
# A print service of the test suite's own: a CUPS scheduler that runs as the
# invoking user, with its configuration, spool, logs and socket in a short
# temporary folder, and one queue without a driver ("tests", the default
# destination) whose device copies each job unchanged into STATE/jobs. It
# touches nothing but STATE and that temporary folder: the machine's own
# print service, its queues and its default printer are left alone.
#
#   cups-test-server.sh start STATE   prints the socket, to be used as CUPS_SERVER
#   cups-test-server.sh stop STATE    ends that scheduler, removes its folder;
#                                     fails if a file of the machine's print
#                                     service changed meanwhile
#   cups-test-server.sh log STATE     prints the scheduler's error log
#
# STATE (in the build folder) keeps the jobs, the scheduler's pid and the
# name of its temporary folder.
set -euo pipefail

# Debian puts the scheduler and the queue tools in the sbin folders, which
# an ordinary user's PATH does not name.
PATH=$PATH:/usr/sbin:/sbin

# Where the machine's own print service keeps its files (Debian's defaults):
# the test scheduler is given a path of its own for each, and the stop
# checks that it wrote into none of them.
system_cups_paths=(/etc/cups /etc/printcap /run/cups /var/cache/cups /var/lib/cups /var/log/cups
    /var/spool/cups)

usage() {
    echo "usage: $0 start|stop|log STATE" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
mkdir -p "$2"
state=$(realpath "$2")
queue=tests

# The temporary folder recorded in STATE, only if it is one this script made.
server_dir() {
    local dir
    dir=$(cat "$state/server" 2>/dev/null) || return 1
    [[ $dir =~ ^/tmp/rudder-cups\.[A-Za-z0-9]+$ ]] && [ -d "$dir" ] || return 1
    echo "$dir"
}

# The pid of the scheduler started on STATE, if that scheduler still runs.
live_pid() {
    local pid dir
    pid=$(cat "$state/pid" 2>/dev/null) || return 1
    dir=$(server_dir) || return 1
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    # The pid must still be that scheduler, not a process that reused it.
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF "$dir/cupsd.conf" || return 1
    echo "$pid"
}

print_log() {
    local dir
    dir=$(server_dir) || return 0
    echo "--- the test print service's error log ($dir/log/error_log):" >&2
    cat "$dir/log/error_log" "$dir/log/cupsd.out" >&2 2>/dev/null || true
    echo "---" >&2
}

# Another scheduler than ours: the machine's own, or one of another test run.
other_scheduler() {
    local ours=$1 cmdline
    for cmdline in /proc/[0-9]*/cmdline; do
        tr '\0' ' ' 2>/dev/null <"$cmdline" | grep -q '^\(/usr/sbin/\)\?cupsd ' || continue
        tr '\0' ' ' 2>/dev/null <"$cmdline" | grep -qF "$ours/cupsd.conf" || return 0
    done
    return 1
}

# Fails when a file of the machine's print service changed while the test
# scheduler on DIR ran. Where another scheduler runs too, a change may be
# its own: then the files are named, and the stop does not fail for them.
check_machine_left_alone() {
    local dir=$1 changed
    [ -e "$dir/started" ] || return 0
    changed=$(find "${system_cups_paths[@]}" -newer "$dir/started" 2>/dev/null | sort) || true
    [ -z "$changed" ] && return 0
    if other_scheduler "$dir"; then
        echo "the machine's print service files changed while the test print service ran;" \
            "another CUPS scheduler runs, which may have changed them:" >&2
        echo "$changed" | sed 's/^/  /' >&2
        return 0
    fi
    echo "the test print service changed the machine's print service files:" >&2
    echo "$changed" | sed 's/^/  /' >&2
    return 1
}

stop_server() {
    local pid dir status=0
    if pid=$(live_pid); then
        kill "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
    fi
    if dir=$(server_dir); then
        check_machine_left_alone "$dir" || status=1
        rm -rf "$dir"
    fi
    rm -f "$state/pid" "$state/server"
    return "$status"
}

# A percent-encoded path, for a device URI; the backend decodes it.
uri_path() {
    local path=$1 out="" c i
    for ((i = 0; i < ${#path}; i++)); do
        c=${path:i:1}
        case "$c" in
        [A-Za-z0-9/._-]) out+=$c ;;
        *) out+=$(printf '%%%02X' "'$c") ;;
        esac
    done
    echo "$out"
}

start_server() {
    local pid dir
    if pid=$(live_pid); then
        echo "the test print service on $state is already running (pid $pid);" \
            "end it with: $0 stop $state" >&2
        exit 1
    fi
    stop_server || true # what a killed run left behind
    mkdir -p "$state/jobs"

    # Short, so that the socket's path fits a Unix socket address.
    dir=$(mktemp -d /tmp/rudder-cups.XXXXXXXX)
    echo "$dir" >"$state/server"
    mkdir -p "$dir"/{etc,spool,cache,state,tmp,log,bin}

    # Every helper of the machine's CUPS but its devices; the one device is ours.
    for entry in /usr/lib/cups/*; do
        [ "$(basename "$entry")" = backend ] || ln -s "$entry" "$dir/bin/"
    done
    mkdir "$dir/bin/backend"
    cat >"$dir/bin/backend/testjob" <<'BACKEND'
#!/bin/bash
# testjob:/FOLDER: each job, unchanged, into FOLDER as job-ID.
[ $# -eq 0 ] && { echo 'direct testjob "Unknown" "Test print service jobs"'; exit 0; }
folder=$(printf '%b' "$(echo "${DEVICE_URI#testjob:}" | sed 's/%/\\x/g')")
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$folder/.$1" && mv "$folder/.$1" "$folder/job-$1"
BACKEND
    # A root scheduler runs a backend that only its owner may run as root,
    # and it alone can write into a build folder in root's 0700 home.
    chmod 0700 "$dir/bin/backend/testjob"

    local files_conf="ServerRoot $dir/etc
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap"
    if [ "$(id -u)" -ne 0 ]; then
        files_conf+="
User $(id -un)
Group $(id -gn)
SystemGroup $(id -gn)"
    else
        files_conf+="
SystemGroup root"
    fi
    echo "$files_conf" >"$dir/cups-files.conf"
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/sock
LogLevel info
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    if ! cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1; then
        echo "the test print service's configuration is refused:" >&2
        cat "$dir/log/cupsd.out" >&2
        stop_server || true
        exit 1
    fi

    # What changes on the machine from here on is the stop's to find.
    touch "$dir/started"
    # Its own output goes to a file, so that it holds no pipe of the caller open.
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
        >"$dir/log/cupsd.out" 2>&1 </dev/null &
    echo $! >"$state/pid"

    export CUPS_SERVER=$dir/sock
    local ready=""
    for _ in $(seq 100); do
        # In the C locale: lpstat speaks the user's language.
        if LC_ALL=C lpstat -r 2>/dev/null | grep -q 'scheduler is running'; then
            ready=yes
            break
        fi
        kill -0 "$(cat "$state/pid")" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$ready" ] ||
        ! lpadmin -p "$queue" -E -v "testjob:$(uri_path "$state/jobs")" ||
        ! lpadmin -d "$queue"; then
        echo "the test print service did not start" >&2
        print_log
        stop_server || true
        exit 1
    fi
    echo "$dir/sock"
}

case "$action" in
start) start_server ;;
stop) stop_server ;;
log) print_log ;;
*) usage ;;
esac
