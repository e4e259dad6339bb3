#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing "${build_packages[@]}"
cmake --preset default
cmake --build --preset default

program=build/default/ui/rudder-loads
if [ ! -x "$program" ]; then
    echo "The calculation core is built; the windows are not there yet."
    exit 0
fi
exec "$program"
