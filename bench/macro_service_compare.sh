#!/usr/bin/env bash
# A macro walking a 100,000-line file through VEKSERVICE, run as the user runs it: headless from
# "-SWALK;SAVE;END". On every line it runs CMD "DOWN 1", reads LINE_DATA, upper-cases it with
# STRUPR and sets it back with SET LINE_DATA; the saved file is checked against awk's toupper.
# Then vekbench's in-process figures (no start-up, undo off and on, and QUERY LINE_LABEL and
# XSTATUS of every line by its number).
#
#   bench/macro_service_compare.sh   (build the benchmarks first: cmake -S . -B build/rel
#                                     -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seq -f "line %g of the file" 1 100000 > "$work/base.txt"
awk '{ print toupper($0) }' "$work/base.txt" > "$work/expected.txt"
cat > "$work/walk.c" <<'MACRO'
int i; int n; char *t;
void main(void)
{
  n = VEKSERVICE("QUERY", "LINE_COUNT");
  i = 0;
  while (i < n) {
    VEKSERVICE("CMD", "DOWN 1");
    t = VEKSERVICE("QUERY", "LINE_DATA");
    STRUPR(t);
    VEKSERVICE("SET", "LINE_DATA", t);
    i++;
  }
}
MACRO

. "$(dirname "$0")/measure.sh"
run_vek() {
    cp "$work/base.txt" "$work/file.txt"
    (cd "$work" && VEK_UI=headless VEKRQ70RW="$work/rw" HOME="$work/rw" \
        "$build/bin/TolmarEdition" file.txt "-SWALK;SAVE;END" > "$work/out.log" 2>&1)
}
measure "vek: walk of 100,000 lines (headless, -S)" run_vek
if cmp -s "$work/file.txt" "$work/expected.txt"; then echo "result ok"; else echo "WRONG RESULT"; fi
"$build/bin/vekbench" --benchmark_filter='BM_Macro(Walk|QueryEvery)' 2>/dev/null
