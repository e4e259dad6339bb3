#!/usr/bin/env bash
# Start-up cost of rudder-loads against a bare Qt Widgets window of the same
# size: the time from process start to the window shown on an X server, and
# the peak memory (VmHWM) once it is shown; several runs each, medians and
# ratios printed. Needs the default build, Xvfb and xdotool.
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

# measure PROGRAM TITLE: prints "milliseconds kilobytes" for one start.
measure() {
    local start end pid
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do :; done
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
for program in bare rudder; do
    times[$program]=""
    memory[$program]=""
done
measure "$build/bench/bare-window" "Голое окно" >/dev/null # warm the caches
for _ in $(seq "$runs"); do
    for program in bare rudder; do
        if [ "$program" = bare ]; then
            read -r ms kb < <(measure "$build/bench/bare-window" "Голое окно")
        else
            read -r ms kb < <(measure "$build/ui/rudder-loads" "Расчет  рулей")
        fi
        times[$program]+="$ms"$'\n'
        memory[$program]+="$kb"$'\n'
    done
done

bare_ms=$(printf '%s' "${times[bare]}" | median)
rudder_ms=$(printf '%s' "${times[rudder]}" | median)
bare_kb=$(printf '%s' "${memory[bare]}" | median)
rudder_kb=$(printf '%s' "${memory[rudder]}" | median)
printf '%-14s %12s %14s\n' "" "start, ms" "peak, KiB"
printf '%-14s %12s %14s\n' "bare window" "$bare_ms" "$bare_kb"
printf '%-14s %12s %14s\n' "rudder-loads" "$rudder_ms" "$rudder_kb"
printf '%-14s %12s %14s\n' "ratio" \
    "$(awk "BEGIN {printf \"%.2f\", $rudder_ms / $bare_ms}")" \
    "$(awk "BEGIN {printf \"%.2f\", $rudder_kb / $bare_kb}")"
echo "($runs runs each, medians)"
