#!/usr/bin/env bash
# C of a folder and COPYMANY of its files on a Tolmar file list against cp -r, on the same shape:
# one folder of 10,000 files of 1 KB (bench/tolmar_copy_bench.cpp writes the same into the folder
# VEK_BENCH_DIR names); cp -r of the folder, then vekbench's figures for the two copies.
#
#   bench/tolmar_copy_compare.sh      (build the benchmarks first: cmake -S . -B build/rel
#                                      -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/src"
awk -v dir="$work/src" 'BEGIN {
    block = sprintf("%1024s", ""); gsub(/ /, "x", block);
    for (i = 0; i < 10000; i++) { f = dir "/f" i ".txt"; printf "%s", block > f; close(f) }
}'
sync

. "$(dirname "$0")/measure.sh"
for run in 1 2 3; do
    rm -rf "$work/t" && mkdir "$work/t" && sync
    measure "cp -r, 10,000 files of 1 KB (run $run)" cp -r "$work/src" "$work/t/src"
done
rm -rf "$work/t"
if [ -x "$build/bin/vekbench" ]; then
    VEK_BENCH_DIR=$work "$build/bin/vekbench" --benchmark_filter='BM_FlistCopy'
else
    echo "no $build/bin/vekbench: build the benchmarks to compare"
fi
