#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless:
# the optimised build's tests, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzz target, clang-tidy,
# and a check of the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing "${build_packages[@]}" "${test_packages[@]}"

# The printing tests print through a CUPS scheduler of their own, with a
# cups-pdf queue as its default destination; the machine's own print service
# and default printer are left alone. cups-pdf writes each job's PDF into
# the submitting user's ~/PDF, the home directory as the password file has it.
cups_dir=build/cups-test
stop_cups() { as_root scripts/cups-test-server.sh stop "$cups_dir"; }
trap stop_cups EXIT
mkdir -p build
CUPS_SERVER=$(as_root scripts/cups-test-server.sh start "$cups_dir" 2>/dev/null | tail -n 1)
export CUPS_SERVER
RUDDER_CUPS_PDF_DIR=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
export RUDDER_CUPS_PDF_DIR

# run_tests PRESET: CTest, its output kept for the closing count.
run_tests() { ctest --preset "$1" | tee "build/ctest-$1.log"; }

echo "== Optimised build"
cmake --preset default
cmake --build --preset default
run_tests default

echo "== Sanitizers (ASan, UBSan)"
cmake --preset asan
cmake --build --preset asan
run_tests asan

echo "== Fuzzing"
scripts/fuzz.sh 30

echo "== clang-tidy"
scripts/tidy.sh

echo "== Debian package"
scripts/check-package.sh

# One closing line for both CTest runs (a failure stopped the script already).
total=0
for preset in default asan; do
    count=$(sed -nE 's/.* tests failed out of ([0-9]+)$/\1/p' "build/ctest-$preset.log")
    total=$((total + count))
done
echo "$total passed, 0 failed"
