#!/usr/bin/env bash
# Time of `rudder-loads --note FOLDER/ TABLE` for a class: a table of ROWS
# varied rows (30 when not given, a group of students), each with its
# variant and a student's name, written RUNS times (5 when not given) in
# each format, into a fresh folder each time. Prints each format's fastest
# time on the clock, its least processor time and the time per note, and
# checks every note of every run: one for each row, and each one whole (a
# PDF that poppler opens with at least one page, an ODT whose ZIP Python's
# zipfile finds sound). Needs the default build, poppler-utils and python3
# (which fonttools brings); it is a benchmark, not a test.
#   [RUNS=5] bench/table_notes.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-30}
runs=${RUNS:-5}
program=build/default/app/rudder-loads
work=build/bench-notes
rm -rf "$work"
mkdir -p "$work"
# The program's Qt wants its runtime folder private.
export XDG_RUNTIME_DIR=$PWD/$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The varied rows of the --calc benchmark (fewer than 40 calculate every
# one), a student's name after the variant.
bench/variants_table.sh "$rows" | awk -F, -v OFS=, '
    NR == 1 { $1 = $1 ",student,group"; print; next }
    { $1 = $1 ",Студентова" NR - 1 " Анна,ПС-21"; print }' >"$work/table.csv"

# whole FORMAT FOLDER EXPECTED: every note there is one the reader can open,
# and there are as many as the rows with results.
whole() {
    local n=0 note
    for note in "$2"/*."$1"; do
        if [ "$1" = pdf ]; then
            pages=$(pdfinfo "$note" 2>/dev/null | awk '/^Pages:/ { print $2 }')
            [ "${pages:-0}" -ge 1 ] || { echo "not whole: $note" >&2; exit 1; }
        else
            python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)' \
                "$note" 2>/dev/null || { echo "not whole: $note" >&2; exit 1; }
        fi
        n=$((n + 1))
    done
    [ "$n" -eq "$3" ] || { echo "$n notes of $3 in $2" >&2; exit 1; }
}

declare -A wall cpu
for run in $(seq "$runs"); do
    # Interleaved, so that what else runs on the machine falls on both alike.
    for format in pdf odt; do
        folder=$work/notes-$format-$run
        status=0
        /usr/bin/time -o "$work/time" -f '%e %U %S' "$program" --note "$folder/" \
            "$work/table.csv" --note-format "$format" 2>"$work/err" || status=$?
        [ "$status" -le 1 ] || { echo "--note failed: $(cat "$work/err")" >&2; exit 1; }
        # A row without results is one line of the messages, and has no note.
        expected=$((rows - $(wc -l <"$work/err")))
        stats=$(cat "$work/time")
        read -r s u k <<<"$(echo "$stats" | tail -n 1)"
        c=$(awk -v u="$u" -v k="$k" 'BEGIN { print u + k }')
        if [ -z "${wall[$format]:-}" ] || awk -v a="$s" -v b="${wall[$format]}" 'BEGIN { exit !(a < b) }'; then
            wall[$format]=$s
        fi
        if [ -z "${cpu[$format]:-}" ] || awk -v a="$c" -v b="${cpu[$format]}" 'BEGIN { exit !(a < b) }'; then
            cpu[$format]=$c
        fi
        whole "$format" "$folder" "$expected"
    done
done

printf '%d rows, %d notes, %d runs each, every note whole; load average %s\n' "$rows" \
    "$expected" "$runs" "$(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-24s %8s %8s %14s\n' "" "time, s" "cpu, s" "per note, ms"
for format in pdf odt; do
    awk -v l="--note-format $format" -v s="${wall[$format]}" -v c="${cpu[$format]}" \
        -v n="$expected" 'BEGIN { printf "%-24s %8.2f %8.2f %14.0f\n", l, s, c, 1000 * s / n }'
done
