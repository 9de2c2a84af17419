#!/usr/bin/env bash
# Printing 100,000 lines of 64 characters: enscript -p writing them as PostScript against the
# editor's PDF page sink (vekbench BM_PrintPdf/100000: the same lines, a number run and a text run
# each, 10-point monospace on A4). Gives each one's time and peak resident memory (the sink's as
# the memory its document added), and the editor's time as a multiple of enscript's.
#
#   bench/print_compare.sh      (build the benchmarks first: cmake -S . -B build/rel
#                                -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { t = ""; for (i = 0; i < 58; i++) t = t sprintf("%c", 97 + i % 26);
             for (i = 1; i <= 100000; i++) printf "%06d%s\n", i, t }' > "$work/lines.txt"

if command -v enscript > /dev/null; then
    /usr/bin/time -f "%e %M" -o "$work/enscript.time" enscript -q -p "$work/out.ps" "$work/lines.txt"
    read -r es ekb < "$work/enscript.time"
    printf 'enscript -p:    %6.3f s   peak %6.1f MB   %s pages of PostScript\n' "$es" \
        "$(echo "$ekb / 1024" | bc -l)" "$(grep -c '^%%Page:' "$work/out.ps")"
else
    echo "enscript is not installed: no comparison"
    es=""
fi

out=$("$build/bin/vekbench" --benchmark_filter='BM_PrintPdf/100000$' --benchmark_format=csv \
    2> /dev/null | grep '^"BM_PrintPdf/100000')
ms=$(echo "$out" | cut -d, -f3)
peak=$(echo "$out" | sed -E 's/.*,"?([0-9.e+-]+)"?,"?([0-9.e+-]+)"?,"?([0-9.e+-]+)"?$/\3/')
printf 'PDF page sink:  %6.3f s   peak added %s MB\n' "$(echo "$ms / 1000" | bc -l)" "$peak"
if [ -n "$es" ]; then
    printf 'ratio:          %6.1fx enscript\n' "$(echo "$ms / 1000 / $es" | bc -l)"
fi
