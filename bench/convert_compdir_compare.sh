#!/usr/bin/env bash
# The Tolmar conversion dialogs and the directory compare against the common tools on the
# shapes bench/files_bench.cpp generates: tr -d '\r', iconv -f IBM037 and dd conv=ascii on a
# 100 MB CR LF file, diff -rq on two folders of 10,000 and 100,000 small files; then vekbench's
# figures for CONVERT1, CONVERT5 and COMPDIR (BM_TolmarConvert*, BM_CompDir).
#
#   bench/convert_compdir_compare.sh   (build the benchmarks first: cmake -S . -B build/rel
#                                       -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { x = sprintf("%62s", ""); gsub(/ /, "x", x);
             for (i = 0; i < 1638400; i++) printf "%s\r\n", substr(i x, 1, 62) }' > "$work/big.txt"
folders() {  # folders N: A and B of N files, every tenth changed, every hundredth longer
    mkdir -p "$work/A$1" "$work/B$1"
    awk -v n="$1" -v a="$work/A$1" -v b="$work/B$1" 'BEGIN {
        for (i = 0; i < n; i++) {
            t = "content of file " i; f = "/file" i ".txt";
            print t > (a f); close(a f);
            u = (i % 100 == 0) ? t "x" : (i % 10 == 0) ? "X" substr(t, 2) : t;
            print u > (b f); close(b f);
        }
    }'
}
folders 10000
folders 100000

. "$(dirname "$0")/measure.sh"
measure "tr -d CR, 100 MB" sh -c "tr -d '\\r' < '$work/big.txt' > '$work/out.txt'"
measure "iconv -f IBM037 -t ISO-8859-1, 100 MB" \
    sh -c "iconv -f IBM037 -t ISO-8859-1 '$work/big.txt' > '$work/out.txt'"
measure "dd conv=ascii, 100 MB" sh -c "dd conv=ascii if='$work/big.txt' of='$work/out.txt' 2>/dev/null"
measure "diff -rq, 10,000 files" sh -c "diff -rq '$work/A10000' '$work/B10000' > /dev/null"
measure "diff -rq, 100,000 files" sh -c "diff -rq '$work/A100000' '$work/B100000' > /dev/null"

if [ -x "$build/bin/vekbench" ]; then
    "$build/bin/vekbench" --benchmark_filter='BM_TolmarConvert|BM_CompDir'
else
    echo "no $build/bin/vekbench: build the benchmarks to compare"
fi
