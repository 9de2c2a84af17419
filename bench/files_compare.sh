#!/usr/bin/env bash
# File compare, CONVERT and FILESCAN against the common tools, in one run on the same shapes of
# generated files: diff(1) on two 100,000-line files (1,000 lines changed, and no line in
# common), tr -d '\r' and iconv -t IBM1047 on a 100 MB CR LF file, wc on the same file; then
# vekbench's figures for the editor's functions on those shapes (bench/files_bench.cpp).
#
#   bench/files_compare.sh      (build the benchmarks first: cmake -S . -B build/rel
#                                -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lines() {  # lines N SALT EVERY: the shapes files_bench.cpp writes (CompareLines)
    awk -v n="$1" -v salt="$2" -v every="$3" 'BEGIN {
        for (i = 0; i < n; i++) {
            l = "line " i " alpha bravo charlie delta echo foxtrot";
            h = (i * 2654435761) % 4294967296;
            if (salt != "" || (every > 0 && h % every == 0) || (every < 0 && i % -every == int(-every / 2)))
                l = l " " salt "changed";
            print l;
        }
    }'
}
lines 100000 "" 0 > "$work/old.txt"
lines 100000 "" 100 > "$work/new.txt"
lines 100000 "" -100 > "$work/new100.txt"
lines 100000 x 0 > "$work/disjoint.txt"
printf 'changed lines: %s scattered, %s every 100th\n' \
    "$(diff "$work/old.txt" "$work/new.txt" | grep -c '^<')" \
    "$(diff "$work/old.txt" "$work/new100.txt" | grep -c '^<')"
awk 'BEGIN { x = sprintf("%62s", ""); gsub(/ /, "x", x);
             for (i = 0; i < 1638400; i++) printf "%s\r\n", substr(i x, 1, 62) }' > "$work/big.txt"
printf 'big file: %s bytes\n' "$(wc -c < "$work/big.txt")"

. "$(dirname "$0")/measure.sh"
measure "diff, 1,000 of 100,000 lines changed" sh -c "diff '$work/old.txt' '$work/new.txt' > /dev/null"
measure "diff, every 100th line changed" sh -c "diff '$work/old.txt' '$work/new100.txt' > /dev/null"
measure "diff, no line in common" sh -c "diff '$work/old.txt' '$work/disjoint.txt' > /dev/null"
measure "tr -d CR, 100 MB" sh -c "tr -d '\\r' < '$work/big.txt' > '$work/out.txt'"
measure "iconv -f ISO-8859-1 -t IBM1047, 100 MB" \
    sh -c "iconv -f ISO-8859-1 -t IBM1047 '$work/big.txt' > '$work/out.txt'"
measure "wc -lc, 100 MB" sh -c "wc -lc '$work/big.txt' > /dev/null"

if [ -x "$build/bin/vekbench" ]; then
    "$build/bin/vekbench" --benchmark_filter='BM_Compare|BM_Convert|BM_FileScan'
else
    echo "no $build/bin/vekbench: build the benchmarks to compare"
fi
