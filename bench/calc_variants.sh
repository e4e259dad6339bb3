#!/usr/bin/env bash
# Throughput and memory of `rudder-loads --calc` over a variants table: writes
# a CSV of ROWS varied rows (1 000 000 when not given; most calculate, a few
# are out of range for X̄ or λ or have a field that does not convert) and runs,
# interleaved, RUNS times each (5 when not given): --calc on one thread and on
# JOBS (4), the same two of a BEFORE build where one is named (env BEFORE=path
# of its rudder-loads), and bench/minimal_parse over the same file. Prints
# each one's fastest time on the clock, its least processor time (user and
# system, summed over its threads) and its greatest peak memory, then side by
# side: JOBS threads against one, one thread against BEFORE, and per core, the
# processor time per row against the minimal parse's. Needs the default build;
# it is a benchmark, not a test.
#   [BEFORE=path] [RUNS=5] [JOBS=4] bench/calc_variants.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
runs=${RUNS:-5}
jobs=${JOBS:-4}
program=build/default/app/rudder-loads
floor=build/default/bench/minimal-parse
work=build/bench-variants
mkdir -p "$work"

bench/variants_table.sh "$rows" >"$work/variants.csv"
head -n 1001 "$work/variants.csv" >"$work/variants-1000.csv"
head -n $((rows / 5 + 1)) "$work/variants.csv" >"$work/variants-fifth.csv"

# measure NAME COMMAND...: one run; keeps NAME's least seconds and processor
# seconds and its greatest peak (KiB) in the arrays below.
declare -A wall cpu peak
measure() {
    local name=$1 stats status=0
    shift
    stats=$(/usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null) || status=$?
    # Exit status 1 of --calc: some rows have no results, as intended.
    [ "$status" -le 1 ] || { echo "$name failed: $stats" >&2; exit 1; }
    read -r s u k m <<<"$(echo "$stats" | tail -n 1)"
    local c
    c=$(awk -v u="$u" -v k="$k" 'BEGIN { print u + k }')
    if [ -z "${wall[$name]:-}" ] || awk -v a="$s" -v b="${wall[$name]}" 'BEGIN { exit !(a < b) }'; then
        wall[$name]=$s
    fi
    if [ -z "${cpu[$name]:-}" ] || awk -v a="$c" -v b="${cpu[$name]}" 'BEGIN { exit !(a < b) }'; then
        cpu[$name]=$c
    fi
    if [ -z "${peak[$name]:-}" ] || [ "$m" -gt "${peak[$name]}" ]; then
        peak[$name]=$m
    fi
}

names=(floor one many)
[ -n "${BEFORE:-}" ] && names+=(before-one before-many)
cat "$work/variants.csv" >/dev/null # into the page cache
for _ in $(seq "$runs"); do
    # Interleaved, so that what else runs on the machine falls on all alike;
    # it only ever slows a run, hence the fastest.
    measure floor "$floor" "$work/variants.csv"
    measure one "$program" --calc "$work/variants.csv" --jobs 1 --output "$work/results.csv"
    measure many "$program" --calc "$work/variants.csv" --jobs "$jobs" --output "$work/results.csv"
    if [ -n "${BEFORE:-}" ]; then
        measure before-one "$BEFORE" --calc "$work/variants.csv" --jobs 1 --output "$work/results.csv"
        measure before-many "$BEFORE" --calc "$work/variants.csv" --jobs "$jobs" --output "$work/results.csv"
    fi
done
# Memory stays flat: the peaks over the first 1 000 rows and the first fifth.
for length in 1000 fifth; do
    measure "$length-one" "$program" --calc "$work/variants-$length.csv" --jobs 1 --output "$work/results.csv"
    measure "$length-many" "$program" --calc "$work/variants-$length.csv" --jobs "$jobs" --output "$work/results.csv"
done

printf '%d rows, %d runs each, load average %s\n' "$rows" "$runs" \
    "$(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-24s %8s %8s %10s %10s\n' "" "time, s" "cpu, s" "rows/s" "peak, MiB"
label() {
    case $1 in
    floor) echo "minimal parse" ;;
    one) echo "--calc --jobs 1" ;;
    many) echo "--calc --jobs $jobs" ;;
    before-one) echo "before, --jobs 1" ;;
    before-many) echo "before, --jobs $jobs" ;;
    esac
}
for n in "${names[@]}"; do
    awk -v l="$(label "$n")" -v s="${wall[$n]}" -v c="${cpu[$n]}" -v m="${peak[$n]}" \
        -v rows="$rows" 'BEGIN { printf "%-24s %8.2f %8.2f %10.0f %10.1f\n", l, s, c, rows / s, m / 1024 }'
done
awk -v rows="$rows" -v jobs="$jobs" -v one="${wall[one]}" -v many="${wall[many]}" \
    -v before="${wall[before-one]:-}" -v f="${cpu[floor]}" -v c1="${cpu[one]}" \
    -v cn="${cpu[many]}" 'BEGIN {
    printf "speed-up, %d threads against one: %.2f x (goal: at least 2.5)\n", jobs, one / many
    if (before != "")
        printf "one thread, time against before: %.2f x (goal: at most 1)\n", one / before
    printf "per core, processor time per row against the minimal parse: %.2f x on one thread, %.2f x on %d (goal: at most 3)\n",
        c1 / f, cn / f, jobs
}'
for n in one many; do
    awk -v l="$(label "$n")" -v a="${peak[1000-$n]}" -v b="${peak[fifth-$n]}" -v c="${peak[$n]}" \
        -v rows="$rows" 'BEGIN {
        printf "peak memory, %s: %.1f MiB at 1 000 rows, %.1f at %d, %.1f at %d (%.2f x the first)\n",
            l, a / 1024, b / 1024, rows / 5, c / 1024, rows, c / a
    }'
done
