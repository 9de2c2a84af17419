#!/usr/bin/env bash
# The file-list FIND and CHANGE against the common tools, in one run on the same shape of files:
# 10,000 files of 100 lines, one in ten holding "needle" (bench/flist_multi_bench.cpp writes the
# same); grep -l -r and sed -i over them, then vekbench's figures for FIND and CHANGE.
#
#   bench/flist_compare.sh      (build the benchmarks first: cmake -S . -B build/rel
#                                -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v dir="$work" 'BEGIN {
    for (i = 0; i < 10000; i++) {
        f = dir "/f" i ".txt";
        for (l = 0; l < 100; l++) {
            line = "line " l " of file " i " alpha bravo charlie delta";
            if (i % 10 == 0 && l == 50) line = line " needle";
            print line > f;
        }
        close(f);
    }
}'
sync

. "$(dirname "$0")/measure.sh"
measure "grep -l -r needle (10,000 files)" sh -c "grep -l -r needle '$work' > /dev/null"
measure "sed -i s/needle/pin/g (10,000 files)" sh -c "sed -i s/needle/pin/g '$work'/*.txt"
"$build/bin/vekbench" --benchmark_filter='BM_Flist' 2>/dev/null
