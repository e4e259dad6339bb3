#!/usr/bin/env bash
# Builds the core's libFuzzer targets (clang, ASan, UBSan) and runs each for
# SECONDS (30 when not given), after the kept regression inputs.
#   scripts/fuzz.sh [SECONDS]
# A failing input is written to build/fuzz/artifacts/ and the script fails.
# A longer run: scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=(fuzz_parse_single fuzz_parse_double fuzz_format_single fuzz_calculate_loads
    fuzz_calculation_run)
mkdir -p build/fuzz/artifacts
for target in "${targets[@]}"; do
    binary=build/fuzz/tests/fuzz/$target
    regressions=tests/fuzz/regressions/$target
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
        "$binary" -runs=0 "$regressions"/*
    fi
    # The run's own corpus grows from the committed seeds.
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    log=build/fuzz/$target.log
    echo "Fuzzing $target for $seconds s (log: $log)"
    if ! "$binary" -max_total_time="$seconds" \
        -artifact_prefix=build/fuzz/artifacts/"$target"- "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "$target failed: the input is in build/fuzz/artifacts/" >&2
        exit 1
    fi
    grep -E '^Done' "$log" || true
done
echo "Fuzzing: ${#targets[@]} targets ran clean"
