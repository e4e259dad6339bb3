#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing "${build_packages[@]}" "${test_packages[@]}"
cmake --preset default
cmake --build --preset default

# The printing tests print through a CUPS scheduler of their own, with a
# cups-pdf queue as its default destination; the machine's own print service
# and default printer are left alone. cups-pdf writes each job's PDF into
# the submitting user's ~/PDF.
cups_dir=build/cups-test
stop_cups() { as_root scripts/cups-test-server.sh stop "$cups_dir"; }
trap stop_cups EXIT
CUPS_SERVER=$(as_root scripts/cups-test-server.sh start "$cups_dir" 2>/dev/null | tail -n 1)
export CUPS_SERVER
export RUDDER_CUPS_PDF_DIR=$HOME/PDF

ctest --preset default
