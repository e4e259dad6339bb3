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

echo "== Optimised build"
cmake --preset default
cmake --build --preset default
ctest --preset default

echo "== Sanitizers (ASan, UBSan)"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== Fuzzing"
scripts/fuzz.sh 30

echo "== clang-tidy"
scripts/tidy.sh

echo "== Debian package"
scripts/check-package.sh
