#!/usr/bin/env bash
# Peak memory of `rudder-loads --calc` over a table of ROWS varied rows
# (1 000 000 when not given), where the output fails and as the threads
# grow: --jobs 8 into a results file, into /dev/full (a full disk at the
# first write) and into a pipe already closed, with SIGPIPE ignored as a
# shell or Python's subprocess may leave it; then --jobs 1, 8 and 1024 into a
# results file. Each run's greatest maximum resident set (from
# /usr/bin/time) and least time on the clock over RUNS runs (3 when not
# given); with BEFORE=path of another build's rudder-loads, the same for it
# beside. Needs the default build; it is a benchmark, not a test.
#   [BEFORE=path] [RUNS=3] bench/calc_memory.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
runs=${RUNS:-3}
program=build/default/app/rudder-loads
work=build/bench-memory
mkdir -p "$work"
bench/variants_table.sh "$rows" >"$work/variants.csv"
cat "$work/variants.csv" >/dev/null # into the page cache

# run PROGRAM CASE: one run of a case; prints "seconds KiB status".
run() {
    local program=$1 table=$work/variants.csv stats
    case $2 in
    file-8) stats=$(/usr/bin/time -f '%e %M %x' "$program" --calc "$table" --jobs 8 \
        --output "$work/results.csv" 2>&1 >/dev/null) || true ;;
    full-8) stats=$(/usr/bin/time -f '%e %M %x' "$program" --calc "$table" --jobs 8 \
        --output /dev/full 2>&1 >/dev/null) || true ;;
    pipe-8)
        # The reader is gone before the first write: `:` reads nothing.
        stats=$( (trap '' PIPE; /usr/bin/time -f '%e %M %x' -o "$work/pipe.time" "$program" \
            --calc "$table" --jobs 8 2>/dev/null | :) ; cat "$work/pipe.time") ;;
    jobs-*) stats=$(/usr/bin/time -f '%e %M %x' "$program" --calc "$table" --jobs "${2#jobs-}" \
        --output "$work/results.csv" 2>&1 >/dev/null) || true ;;
    esac
    echo "$stats" | tail -n 1
}

cases=(file-8 full-8 pipe-8 jobs-1 jobs-8 jobs-1024)
declare -A wall peak status
programs=(after)
[ -n "${BEFORE:-}" ] && programs+=(before)
for _ in $(seq "$runs"); do
    for c in "${cases[@]}"; do
        for p in "${programs[@]}"; do
            # Interleaved, so that what else runs falls on every case alike.
            if [ "$p" = after ]; then path=$program; else path=$BEFORE; fi
            read -r s m x <<<"$(run "$path" "$c")"
            key=$p/$c
            if [ -z "${wall[$key]:-}" ] || awk -v a="$s" -v b="${wall[$key]}" 'BEGIN { exit !(a < b) }'; then
                wall[$key]=$s
            fi
            if [ -z "${peak[$key]:-}" ] || [ "$m" -gt "${peak[$key]}" ]; then
                peak[$key]=$m
            fi
            status[$key]=$x
        done
    done
done

printf '%d rows, %d runs each, %s processors, load average %s\n' "$rows" "$runs" "$(nproc)" \
    "$(cut -d ' ' -f 1-3 /proc/loadavg)"
label() {
    case $1 in
    file-8) echo "--jobs 8 into a file" ;;
    full-8) echo "--jobs 8 into /dev/full" ;;
    pipe-8) echo "--jobs 8 into a closed pipe" ;;
    jobs-*) echo "--jobs ${1#jobs-} into a file" ;;
    esac
}
for p in "${programs[@]}"; do
    printf '%-30s %8s %10s %7s\n' "$p" "time, s" "peak, MiB" "status"
    for c in "${cases[@]}"; do
        key=$p/$c
        awk -v l="$(label "$c")" -v s="${wall[$key]}" -v m="${peak[$key]}" -v x="${status[$key]}" \
            'BEGIN { printf "%-30s %8.2f %10.1f %7s\n", l, s, m / 1024, x }'
    done
done
