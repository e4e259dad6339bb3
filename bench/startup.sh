#!/usr/bin/env bash
# Start-up cost of rudder-loads against a bare Qt Widgets window of the same
# size (and, for what the fonts alone cost, the same window with one label):
# the time from process start to the window shown on an X server, and the
# peak memory (VmHWM) once it is shown; several interleaved runs each,
# medians and ratios to the bare window printed. Needs the default build,
# Xvfb and xdotool; it is a benchmark, not a test.
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=build/default

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# measure TITLE PROGRAM [ARGUMENT...]: prints "milliseconds kilobytes" for one start.
measure() {
    local title=$1 start end pid
    shift
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    sleep 0.3 # let it settle before reading its peak
    local kb
    kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((end - start) / 1000000)) $kb"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

declare -A times memory
programs=(bare text rudder)
run() {
    case $1 in
    bare) measure "Голое окно" "$build/bench/bare-window" ;;
    text) measure "Голое окно" "$build/bench/bare-window" --with-text ;;
    rudder) measure "Расчет  рулей" "$build/app/rudder-loads" ;;
    esac
}
run bare >/dev/null # warm the caches
for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        read -r ms kb < <(run "$program")
        times[$program]+="$ms"$'\n'
        memory[$program]+="$kb"$'\n'
    done
done

row() { # NAME PROGRAM
    local ms kb
    ms=$(printf '%s' "${times[$2]}" | median)
    kb=$(printf '%s' "${memory[$2]}" | median)
    printf '%-26s %10s %12s %14s %12s\n' "$1" "$ms" "$kb" \
        "$(awk "BEGIN {printf \"%.2f\", $ms / $bare_ms}")" \
        "$(awk "BEGIN {printf \"%.2f\", $kb / $bare_kb}")"
}
bare_ms=$(printf '%s' "${times[bare]}" | median)
bare_kb=$(printf '%s' "${memory[bare]}" | median)
printf '%-26s %10s %12s %14s %12s\n' "" "start, ms" "peak, KiB" "time / bare" "memory / bare"
row "bare window" bare
row "bare window, one label" text
row "rudder-loads" rudder
echo "($runs runs each, interleaved; medians)"
