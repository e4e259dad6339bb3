#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the optimised
# program alone (preset app: no tests, no benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing "${build_packages[@]}"
cmake --preset app
cmake --build --preset app

exec build/app/app/rudder-loads
