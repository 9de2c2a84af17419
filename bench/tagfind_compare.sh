#!/usr/bin/env bash
# TAGFIND of the key on the last line of a 1,000,000-line tag file against `grep -m1` finding the
# same line (vekbench BM_TagFindLastOf1MTags builds a tag file of the same lines).
#
#   bench/tagfind_compare.sh    (build the benchmarks first: cmake -S . -B build/rel
#                                -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { for (i = 0; i < 999999; i++)
                 printf "name%d\tsrc/file%d.c\t/^static int name%d(void) {$/;\"\tf\n", i, i % 977, i;
             printf "lastkey\tb.c\t/^int lastkey(void) {$/;\"\tf\n" }' > "$work/tags"
cat "$work/tags" > /dev/null
/usr/bin/time -f "%e" -o "$work/grep.time" grep -m1 -P '^lastkey\t' "$work/tags" > /dev/null
gs=$(cat "$work/grep.time")
printf 'grep -m1:  %6.3f s\n' "$gs"

ms=$("$build/bin/vekbench" --benchmark_filter='BM_TagFindLastOf1MTags' --benchmark_format=csv \
    2> /dev/null | grep '^"BM_TagFindLastOf1MTags' | cut -d, -f3)
printf 'TAGFIND:   %6.3f s\n' "$(echo "$ms / 1000" | bc -l)"
printf 'ratio:     %6.2fx grep\n' "$(echo "$ms / 1000 / $gs" | bc -l)"
