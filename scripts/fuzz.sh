#!/usr/bin/env bash
# Builds the core's libFuzzer targets (clang, ASan, UBSan) and runs them side
# by side, each for SECONDS (FUZZ_SECONDS, or 30), after its kept regression
# inputs. The targets are the tests/fuzz/fuzz_*.cpp files.
#   scripts/fuzz.sh [SECONDS]
# A failing input is written to build/fuzz/artifacts/ and the script fails.
# A longer run: scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-30}}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2; }

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=()
for source in tests/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
mkdir -p build/fuzz/artifacts

# fuzz_one TARGET: the kept inputs, then SECONDS of fuzzing; all its output
# goes to its log.
fuzz_one() {
    local target=$1
    local binary=build/fuzz/tests/fuzz/$target
    local regressions=tests/fuzz/regressions/$target
    local corpus=build/fuzz/corpus/$target
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
        "$binary" -runs=0 "$regressions"/* || return 1
    fi
    # The run's own corpus grows from the committed seeds.
    mkdir -p "$corpus"
    cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    "$binary" -max_total_time="$seconds" \
        -artifact_prefix=build/fuzz/artifacts/"$target"- "$corpus"
}

echo "Fuzzing ${#targets[@]} targets side by side for $seconds s (logs: build/fuzz/*.log)"
pids=()
for target in "${targets[@]}"; do
    fuzz_one "$target" >"build/fuzz/$target.log" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        grep -E '^Done' "build/fuzz/${targets[$i]}.log" | sed "s/^/${targets[$i]}: /" || true
    else
        failed+=("${targets[$i]}")
    fi
done
for target in "${failed[@]}"; do
    echo "--- $target (build/fuzz/$target.log):" >&2
    tail -n 60 "build/fuzz/$target.log" >&2
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing: ${failed[*]} failed; the inputs are in build/fuzz/artifacts/" >&2
    exit 1
fi
echo "Fuzzing: ${#targets[@]} targets ran clean"
