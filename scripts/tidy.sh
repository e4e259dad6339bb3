#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy, against the default build's
# compile commands; fails on any finding and prints only findings.
#   scripts/tidy.sh         the files changed since the branch left main
#                           (every file when a header or the checks changed)
#   scripts/tidy.sh --all   every file
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/default/compile_commands.json ] || { echo "build the default preset first" >&2; exit 2; }

all_sources() { git ls-files '*.cpp' | grep -v '^tests/fuzz/'; }

# Only what this build compiles: a part built only where its library is
# found (the start-up timer needs xcb-damage) has no compile command else.
compiled() {
    local file
    while read -r file; do
        grep -q "\"file\": \"[^\"]*/$file\"" build/default/compile_commands.json && echo "$file"
    done
}

# The main branch as this clone knows it, if it does.
main_ref() {
    local ref
    for ref in main origin/main; do
        git rev-parse --verify -q "$ref^{commit}" >/dev/null && { echo "$ref"; return 0; }
    done
    return 1
}

files=()
if [ "${1:-}" = --all ]; then
    mapfile -t files < <(all_sources)
elif ref=$(main_ref) && base=$(git merge-base HEAD "$ref"); then
    # Committed, staged, unstaged and new files alike.
    mapfile -t changed < <({
        git diff --name-only --diff-filter=d "$base" --
        git ls-files --others --exclude-standard
    } | sort -u)
    for file in "${changed[@]}"; do
        case "$file" in
        tests/fuzz/*) ;;
        *.h | .clang-tidy)
            mapfile -t files < <(all_sources)
            break
            ;;
        *.cpp) files+=("$file") ;;
        esac
    done
    if [ ${#files[@]} -eq 0 ]; then
        echo "clang-tidy: no source changed since $ref"
        exit 0
    fi
else
    mapfile -t files < <(all_sources)
fi

mapfile -t files < <(printf '%s\n' "${files[@]}" | compiled)
if [ ${#files[@]} -eq 0 ]; then
    echo "clang-tidy: none of the changed sources is compiled here"
    exit 0
fi

# clang-tidy reports its count of warnings from system headers even when it
# shows none of them: keep a file's output only when a check fired.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# As many at once as the build runs jobs.
printf '%s\n' "${files[@]}" |
    xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -n 2 sh -c 'out=$(clang-tidy -p build/default --quiet "$@" 2>&1) ||
        { printf "%s\n" "$out"; exit 1; }' sh >"$log" || status=$?
if [ "$status" -ne 0 ]; then
    grep -v -E '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' "$log" >&2 || true
    echo "clang-tidy: findings in ${#files[@]} file(s) checked" >&2
    exit 1
fi
echo "clang-tidy: ${#files[@]} file(s) clean"
