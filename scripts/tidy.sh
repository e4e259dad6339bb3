#!/usr/bin/env bash
# clang-tidy over the project's sources with the checks of .clang-tidy,
# against the default build's compile commands; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/default/compile_commands.json ] || { echo "build the default preset first" >&2; exit 2; }
git ls-files '*.cpp' | grep -v '^tests/fuzz/' |
    xargs -P "$(nproc)" -n 4 clang-tidy -p build/default --quiet
echo "clang-tidy: clean"
