#!/usr/bin/env bash
# Start-up cost of rudder-loads against a bare Qt Widgets window of the same
# size and the same window with one label (what any window with text pays
# for the fonts): the time from process start to the window mapped and to
# its first frame drawn, as the X server reports them (MapNotify, then the
# window's first DamageNotify; see first_frame.cpp), and the peak memory
# (VmHWM) once it has settled. Several interleaved runs each; minimum,
# median and maximum, and the medians' ratios to the one-label window.
# Needs the default build with first-frame (libxcb-damage0-dev) and Xvfb;
# it is a benchmark, not a test. BEFORE names another build's program to
# measure in the same runs (say, of the commit before a change).
#   [BEFORE=PROGRAM] bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=build/default
timer=$build/bench/first-frame
[ -x "$timer" ] || {
    echo "no $timer: install libxcb-damage0-dev and build the default preset" >&2
    exit 1
}

# A display of its own, away from the low numbers that desktops and other
# runs take; another number if that one is taken.
for _ in $(seq 20); do
    number=$((200 + RANDOM % 700))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ -S "/tmp/.X11-unix/X$number" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$xvfb" 2>/dev/null && break
done
runtime=
trap 'kill $xvfb 2>/dev/null; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
# Qt wants a runtime folder; one of the bench's own where the session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime
fi

declare -A mapped painted memory
programs=(bare text rudder)
[ -n "${BEFORE:-}" ] && programs+=(before)
run() { # PROGRAM: prints "map_ms frame_ms peak_kib" for one start
    case $1 in
    bare) "$timer" "$build/bench/bare-window" ;;
    text) "$timer" "$build/bench/bare-window" --with-text ;;
    rudder) "$timer" "$build/app/rudder-loads" ;;
    before) "$timer" "$BEFORE" ;;
    esac
}
# Warms the caches, and waits for the server to take clients.
for _ in $(seq 50); do run bare >/dev/null 2>&1 && break; sleep 0.1; done
for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        read -r map frame kib < <(run "$program")
        mapped[$program]+="$map"$'\n'
        painted[$program]+="$frame"$'\n'
        memory[$program]+="$kib"$'\n'
    done
done

# spread VALUES: "minimum median maximum" of one number a line.
spread() {
    LC_ALL=C sort -g | awk '{a[NR] = $1}
        END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
             printf "%g %g %g\n", a[1], m, a[NR]}'
}
declare -A median
row() { # NAME PROGRAM
    local lo mid hi map frame kib
    read -r lo mid hi < <(printf '%s' "${mapped[$2]}" | spread)
    map="$lo/$mid/$hi"
    read -r lo mid hi < <(printf '%s' "${painted[$2]}" | spread)
    frame="$lo/$mid/$hi"
    median[$2.frame]=$mid
    read -r lo mid hi < <(printf '%s' "${memory[$2]}" | spread)
    kib="$lo/$mid/$hi"
    median[$2.kib]=$mid
    printf '%-24s %18s %18s %22s' "$1" "$map" "$frame" "$kib"
}
printf '%-24s %18s %18s %22s %9s %9s\n' "min/median/max" "mapped, ms" "first frame, ms" \
    "peak, KiB" "frame /" "peak /"
for program in text "${programs[@]:0:1}" "${programs[@]:2}"; do
    case $program in
    bare) row "bare window" bare ;;
    text) row "bare window, one label" text ;;
    rudder) row "rudder-loads" rudder ;;
    before) row "rudder-loads, BEFORE" before ;;
    esac
    LC_ALL=C printf ' %9.2f %9.2f\n' \
        "$(awk "BEGIN {print ${median[$program.frame]} / ${median[text.frame]}}")" \
        "$(awk "BEGIN {print ${median[$program.kib]} / ${median[text.kib]}}")"
done
echo "($runs runs each, interleaved; ratios of the medians to the one-label window)"
