#!/usr/bin/env bash
# A print service of the test suite's own: a CUPS scheduler with its files
# under DIR, on a local socket there, with a cups-pdf queue as its default
# destination. It leaves the machine's own print service and its default
# printer alone.
#
#   cups-test-server.sh start DIR   prints the socket, to be used as CUPS_SERVER
#   cups-test-server.sh stop DIR
set -euo pipefail

action=$1
dir=$(realpath -m "$2")
socket=$dir/run/cups.sock

case "$action" in
start)
    mkdir -p "$dir"/{etc,spool,cache,state,tmp,log,run}
    chmod 1777 "$dir/tmp" # the filters run as an unprivileged user
    cat >"$dir/etc/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
CONF
    # Its own output goes to a file, so that it holds no pipe of the caller open.
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        >"$dir/log/cupsd.out" 2>&1 </dev/null &
    echo $! >"$dir/run/cupsd.pid"
    export CUPS_SERVER=$socket
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q 'scheduler is running' && break
        sleep 0.1
    done
    lpstat -r | grep -q 'scheduler is running'
    # pdftocairo keeps the PDF's text readable (Cyrillic included).
    lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo
    lpadmin -d PDF
    echo "$socket"
    ;;
stop)
    if [ -f "$dir/run/cupsd.pid" ]; then
        kill "$(cat "$dir/run/cupsd.pid")" 2>/dev/null || true
        rm -f "$dir/run/cupsd.pid"
    fi
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
