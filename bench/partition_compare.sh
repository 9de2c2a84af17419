#!/usr/bin/env bash
# FILEPARTITION and FILEHEAD against split and head on one generated file of 64-byte LF records
# (1 GB by default): FILEPARTITION <file> LF 500000 beside `split -l 500000`, FILEHEAD <file> LF
# 500000 beside `head -n 500000`, the Tolmar edition run headless with the command given by -S.
# Each result is checked against the tool's.
#
#   bench/partition_compare.sh [MB]     (build the release program first: build/rel)
#
# VEK_BUILD names another build folder; VEK_BENCH_DIR a folder for the work files (they are large).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
mb=${1:-1024}
work=$(mktemp -d "${VEK_BENCH_DIR:-${TMPDIR:-/tmp}}/vekpart.XXXXXX")
trap 'rm -rf "$work"' EXIT

records=$((mb * 1024 * 1024 / 64))
awk -v n="$records" 'BEGIN { for (i = 1; i <= n; i++) printf "%062d.\n", i }' > "$work/base.txt"
printf 'file: %s records, %s bytes\n' "$records" "$(wc -c < "$work/base.txt")"

now() { date +%s.%N; }
run() {  # run NAME COMMAND...: prints the seconds
    local name=$1 t0 t1
    shift
    t0=$(now)
    "$@" > "$work/out.log" 2>&1
    t1=$(now)
    awk -v n="$name" -v a="$t0" -v b="$t1" 'BEGIN { printf "%-40s %7.2f s\n", n, b - a }'
}
vek() {  # vek COMMAND: the Tolmar edition, headless, answering YES, on a small shown file
    echo shown > "$work/shown.txt"
    env VEK_UI=headless VEK_ANSWERS=YES VEKRQ70RW="$work/rw" "$build/bin/TolmarEdition" \
        "-S$1" "$work/shown.txt"
}

mkdir -p "$work/split"
sync
run "split -l 500000" split -l 500000 "$work/base.txt" "$work/split/x"
rm -f "$work/split"/*
sync
# The editor flushes every part to disk before it names it; split leaves that to the system.
run "split -l 500000; sync" sh -c "split -l 500000 '$work/base.txt' '$work/split/x' && sync"
sync
run "TolmarEdition FILEPARTITION LF 500000" vek "FILEPARTITION $work/base.txt LF 500000"
cat "$work"/base.[0-9]*.txt | cmp -s - "$work/base.txt" && echo "  parts: ok" || echo "  parts: WRONG RESULT"
rm -f "$work"/base.[0-9]*.txt "$work/split"/*

run "head -n 500000" sh -c "head -n 500000 '$work/base.txt' > '$work/head.txt'"
run "TolmarEdition FILEHEAD LF 500000" vek "FILEHEAD $work/base.txt LF 500000"
cmp -s "$work/head.txt" "$work/base.Head.txt" && echo "  head: ok" || echo "  head: WRONG RESULT"
