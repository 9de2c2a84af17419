#!/usr/bin/env bash
# TF against fmt(1): the 1,000,000-line paragraph of 64-byte lines that lines_in_out_bench.cpp
# flows (ParagraphWrite), reflowed by `fmt -w 72`; then vekbench's figures for TF, IMPORT and
# CREATE over the same file.
#
#   bench/textflow_compare.sh   (build the benchmarks first: cmake -S . -B build/rel
#                                -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
    split("lorem ipsum dolor sit amet tempor incididunt ut labore magna aliqua veniam quis " \
          "nostrud ullamco laboris", words, " ");
    w = 0;
    for (i = 0; i < 1000000; i++) {
        l = "";
        while (length(l) < 63) {
            if (l != "") l = l " ";
            l = l words[(w++ % 16) + 1];
        }
        l = substr(l, 1, 63);
        if (substr(l, 63, 1) == " ") l = substr(l, 1, 62) "x";
        print l;
    }
}' > "$work/para.txt"
printf 'paragraph: %s bytes\n' "$(wc -c < "$work/para.txt")"

. "$(dirname "$0")/measure.sh"
measure "fmt -w 72, 1,000,000 lines" sh -c "fmt -w 72 '$work/para.txt' > '$work/out.txt'"

if [ -x "$build/bin/vekbench" ]; then
    "$build/bin/vekbench" --benchmark_filter='BM_TextFlowParagraph|BM_Import64MB|BM_CreateCcBlock'
else
    echo "no $build/bin/vekbench: build the benchmarks to compare"
fi
