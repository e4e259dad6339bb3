#!/usr/bin/env bash
# Fails, naming the files, where a C++ source of the project is not as
# clang-format (with the project's .clang-format) would write it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
