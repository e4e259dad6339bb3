#!/usr/bin/env bash
# Throughput and memory of `rudder-loads --calc` over a variants table: writes
# a CSV of ROWS varied rows (1 000 000 when not given; most calculate, a few
# are out of range for X̄ or λ or have a field that does not convert), runs --calc over it
# into a results file, and prints the time and rows per second (the fastest
# of three runs, with its processor time) and the peak memory, beside the peak over the first 1 000 rows of the same
# table. Needs the default
# build; it is a benchmark, not a test.
#   bench/calc_variants.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
program=build/default/app/rudder-loads
work=build/bench-variants
mkdir -p "$work"

# Deterministic variety around the two worked examples: every input moves,
# both placements, all four classes, above and below water; one row in 40
# has X̄ out of range, one in 50 λ out of range, one in 200 a bad text.
awk -v rows="$rows" 'BEGIN {
    srand(1)
    print "variant,V,N,L,B,T,hval,hv,Dv,Fp,H,br,J,K,z,xi,placement,shipClass,aboveWater"
    split("O M P L", cls, " ")
    for (i = 1; i <= rows; i++) {
        xi = 0.25 + 0.05 * rand(); if (i % 40 == 0) xi = 0.31
        J = 0.85 + 2.15 * rand(); if (i % 50 == 0) J = 3.2
        V = sprintf("%.2f", 5 + 10 * rand()); if (i % 200 == 0) V = "7,5,1"
        printf "%d,%s,%d,%.1f,%.2f,%.2f,%d,%d,%.2f,%.2f,%.2f,%.2f,%.3f,%.3f,%.3f,%.3f,%s,%s,%d\n",
            i, V, 300000 + int(2700000 * rand()), 40 + 80 * rand(), 8 + 8 * rand(),
            2 + 4 * rand(), 95 + int(4 * rand()), 55 + int(15 * rand()), 1 + 2 * rand(),
            2 + 5 * rand(), 1.5 + 2 * rand(), 1 + 1.5 * rand(), J, 0.2 + 0.1 * rand(),
            0.55 + 0.2 * rand(), xi, (i % 3 ? "side" : "centre-plane"), cls[1 + i % 4], i % 2
    }
}' >"$work/variants.csv"
head -n 1001 "$work/variants.csv" >"$work/variants-1000.csv"

# run FILE: prints "seconds cpu-seconds kilobytes" of one --calc over FILE.
run() {
    local stats status=0
    stats=$(/usr/bin/time -f '%e %U %S %M' "$program" --calc "$1" --output "$work/results.csv" 2>&1) ||
        status=$?
    # Exit status 1: some rows have no results, as intended.
    [ "$status" -le 1 ] || { echo "--calc failed: $stats" >&2; exit 1; }
    echo "$stats" | tail -n 1 | awk '{ print $1, $2 + $3, $4 }'
}

run "$work/variants.csv" >/dev/null # warm the page cache
# The fastest of three runs: other work on the machine only ever slows a run.
# Beside the time on the clock, the processor time of the one thread.
seconds=
for _ in 1 2 3; do
    read -r s c peak <<<"$(run "$work/variants.csv")"
    if [ -z "$seconds" ] || awk -v a="$s" -v b="$seconds" 'BEGIN { exit !(a < b) }'; then
        seconds=$s
        cpu=$c
    fi
done
read -r _ _ small <<<"$(run "$work/variants-1000.csv")"
awk -v rows="$rows" -v s="$seconds" -v cpu="$cpu" -v peak="$peak" -v small="$small" 'BEGIN {
    printf "%d rows in %.2f s (%.2f s of processor time): %.0f rows/s\n", rows, s, cpu,
        (s > 0 ? rows / s : 0)
    printf "peak memory: %.1f MiB at %d rows, %.1f MiB at 1000 rows (%.2f x)\n",
        peak / 1024, rows, small / 1024, peak / small
}'
