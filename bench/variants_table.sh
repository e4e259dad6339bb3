#!/usr/bin/env bash
# A variants table of ROWS varied rows (1 000 000 when not given) on standard
# output, the same every time, for the benchmarks of --calc.
#   bench/variants_table.sh [ROWS] >table.csv
set -euo pipefail
rows=${1:-1000000}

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
}'
