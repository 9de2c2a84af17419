#!/usr/bin/env bash
# The macro interpreter against python3 and mawk on the same loop: 10,000,000 rounds of
# s = s + i % 7, then 100,000 calls of a function of two arguments, then 1,000,000 digits
# appended one at a time (STRCAT) to a text started again at 1,000 characters. Macro expressions run left
# to right, so the macro's s + i % 7 is (s + i) % 7: the others are given that, the same work
# with the same result. The editor runs the macro as
# the user does, headless from "-S", beside a one-line file; then vekbench's figures, which leave
# out the editor's start-up.
#
#   bench/macro_compare.sh      (build the benchmarks first: cmake -S . -B build/rel
#                                -DCMAKE_BUILD_TYPE=Release -DVEK_BENCH=ON && cmake --build build/rel)
#
# VEK_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo x > "$work/file.txt"
cat > "$work/loop.c" <<'MACRO'
int i; int s;
void main(void)
{
  i = 0; s = 0;
  while (i < 10000000) { s = s + i % 7; i++; }
  MSG(s);
}
MACRO
cat > "$work/calls.c" <<'MACRO'
int i; int s;
void main(void)
{
  i = 0; s = 0;
  while (i < 100000) { s = ADD(s, i); i++; }
  MSG(s);
}
int ADD(int p, int q)
{
  return p + q;
}
MACRO
cat > "$work/loop.py" <<'PY'
i = 0
s = 0
while i < 10000000:
    s = (s + i) % 7
    i += 1
print(s)
PY
cat > "$work/calls.py" <<'PY'
def add(p, q):
    return p + q
i = 0
s = 0
while i < 100000:
    s = add(s, i)
    i += 1
# The macro's int is 32 bits and wraps.
print((s + 2**31) % 2**32 - 2**31)
PY
cat > "$work/digits.c" <<'MACRO'
int i; int d; char *t;
void main(void)
{
  i = 0; t = "";
  while (i < 1000000) {
    d = i % 10;
    STRCAT(t, d);
    if (STRLEN(t) >= 1000) t = "";
    i++;
  }
  MSG(STRLEN(t));
}
MACRO
cat > "$work/digits.py" <<'PY'
i = 0
t = ""
while i < 1000000:
    d = i % 10
    t += str(d)
    if len(t) >= 1000:
        t = ""
    i += 1
print(len(t))
PY

. "$(dirname "$0")/measure.sh"
# The interpreter itself, not a version manager's shim in front of it.
python=$(python3 -c 'import sys; print(sys.executable)')
run_vek() {
    (cd "$work" && VEK_UI=headless VEKRQ70RW="$work/rw" "$build/bin/TolmarEdition" file.txt "-S$1" |
        grep '^\[box\]' | grep -v 'Created user directory')
}
measure "vek: 10,000,000 rounds (headless, -S)" run_vek loop
measure "python3: 10,000,000 rounds" "$python" "$work/loop.py"
measure "mawk: 10,000,000 rounds" mawk 'BEGIN { while (i < 10000000) { s = (s + i) % 7; i++ } print s }'
measure "vek: 100,000 calls (headless, -S)" run_vek calls
measure "python3: 100,000 calls" "$python" "$work/calls.py"
measure "vek: 1,000,000 digits by STRCAT (headless, -S)" run_vek digits
measure "python3: 1,000,000 digits" "$python" "$work/digits.py"
measure "mawk: 1,000,000 digits" mawk \
    'BEGIN { while (i < 1000000) { t = t (i % 10); if (length(t) >= 1000) t = ""; i++ } print length(t) }'
"$build/bin/vekbench" --benchmark_filter='BM_Macro(Loop|Calls|StrcatDigits|StrparseRead)' 2>/dev/null
