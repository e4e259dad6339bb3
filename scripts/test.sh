#!/usr/bin/env bash
# Installs what is missing, checks that every C++ source is as clang-format
# writes it, builds and runs the whole test suite headless: the optimised
# build's tests (as root, twice: the second time without root's power over
# file permissions), the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets side by side (FUZZ_SECONDS
# each, 30 when not set), clang-tidy (on the files changed since the main
# branch, or on every file under CI=true), and a check of the Debian package.
# It stops at the first stage that fails and says so; it ends with one line
# per CTest run, read from CTest's own results.
#
# It runs in the user's own locale, which the tests are meant to meet (the
# program is made for ru_RU.UTF-8); every tool whose output a script reads
# runs in the C locale. CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL,
# when set, are how many jobs build and test at once (CMake and CTest read
# them themselves).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

stages=("packages" "formatting" "test print service" "optimised build" "optimised build's tests"
    "tests without root's rights" "sanitizer build" "sanitizer build's tests"
    "test print service's stop" "fuzzing" "clang-tidy" "Debian package")
ctest_runs=()

# The closing lines: one per CTest run, counted from the status of each test
# in its JUnit report ("run" passed, "fail" failed, the rest did not run).
count() { grep -o "$1" "$2" | wc -l || true; }
summary() {
    local preset report passed failed other line
    for preset in "${ctest_runs[@]}"; do
        report=build/ctest-$preset.xml
        if ! grep -q '<testcase ' "$report" 2>/dev/null; then
            echo "$preset: no results (CTest wrote no report)"
            continue
        fi
        passed=$(count '<testcase [^>]* status="run"' "$report")
        failed=$(count '<testcase [^>]* status="fail"' "$report")
        other=$(($(count '<testcase ' "$report") - passed - failed))
        line="$preset: $passed passed, $failed failed"
        [ "$other" -eq 0 ] || line+=", $other not run"
        echo "$line"
    done
}

# stage NAME COMMAND...: runs one stage; when it fails, says which and what
# did not run, prints the closing lines and stops.
stage() {
    local name=$1 status=0 i later=()
    shift
    echo "== $name"
    "$@" || status=$?
    [ "$status" -eq 0 ] && return 0
    for i in "${!stages[@]}"; do
        if [ "${stages[$i]}" = "$name" ]; then
            later=("${stages[@]:i+1}")
            break
        fi
    done
    echo >&2
    echo "test.sh: the stage \"$name\" failed (exit status $status)." >&2
    if [ ${#later[@]} -gt 0 ]; then
        printf 'Not run: %s\n' "$(IFS=,; echo "${later[*]}" | sed 's/,/, /g')" >&2
    fi
    summary
    exit 1
}

# The printing tests print through a CUPS scheduler of their own, started as
# this user; its jobs land in build/cups-test/jobs. Its stop checks that it
# left the machine's own print service as it was.
cups_state=build/cups-test
start_cups() {
    mkdir -p build || return 1
    CUPS_SERVER=$(scripts/cups-test-server.sh start "$cups_state") || return 1
    trap 'scripts/cups-test-server.sh stop "$cups_state" || true' EXIT
    export CUPS_SERVER
    export RUDDER_CUPS_JOBS_DIR=$PWD/$cups_state/jobs
    export RUDDER_CUPS_LOG=${CUPS_SERVER%/sock}/log/error_log
}

# run_tests NAME PRESET [COMMAND...]: CTest (under COMMAND, when given), its
# results kept for the closing lines under NAME.
run_tests() {
    local name=$1 preset=$2
    shift 2
    ctest_runs+=("$name")
    rm -f "build/ctest-$name.xml"
    "$@" ctest --preset "$preset" --output-junit "$PWD/build/ctest-$name.xml"
}

build() { cmake --preset "$1" && cmake --build --preset "$1"; }

# Root's capabilities let it read and write past file permissions, so the
# tests of what a permission refuses skip as root. As root, the whole
# optimised suite (a few seconds) runs once more without those capabilities,
# for CTest and all it starts, and told that such a skip is now a failure:
# still root, the owner of every file it made, so the user, the files and
# the machine stay as they are. Not as root, the first run checked them.
without_root_rights() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "not root: the permission tests ran with the others"
        return 0
    fi
    local rights=-dac_override,-dac_read_search
    run_tests permissions default env RUDDER_TESTS_PERMISSIONS_BIND=1 \
        setpriv --inh-caps "$rights" --bounding-set "$rights"
}

# clang-tidy on what a developer changed; on everything under CI.
tidy() {
    if [ "${CI:-}" = true ]; then
        scripts/tidy.sh --all
    else
        scripts/tidy.sh
    fi
}

stage "packages" install_missing "${build_packages[@]}" "${test_packages[@]}"
stage "formatting" scripts/format-check.sh
stage "test print service" start_cups
stage "optimised build" build default
stage "optimised build's tests" run_tests default default
stage "tests without root's rights" without_root_rights
stage "sanitizer build" build asan
stage "sanitizer build's tests" run_tests asan asan
stage "test print service's stop" scripts/cups-test-server.sh stop "$cups_state"
stage "fuzzing" env FUZZ_SECONDS="${FUZZ_SECONDS:-30}" scripts/fuzz.sh
stage "clang-tidy" tidy
stage "Debian package" scripts/check-package.sh

echo
echo "All stages passed in $((SECONDS / 60)) min $((SECONDS % 60)) s."
summary
