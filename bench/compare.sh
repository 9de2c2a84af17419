#!/usr/bin/env bash
# "Open, CHANGE ALL of a frequent word, SAVE, END" on one generated 1,000,000-line, 64 MB file:
# the Tolmar edition (headless) against the common tools installed here (sed -i, vim -es, ed),
# each on a fresh copy of the same file in the same run, each result checked against sed's.
#
#   bench/compare.sh [change|sort|all]   (build the release programs first: cmake --build build)
#
# "sort" runs instead "open, SORT 1 10, SAVE, END" of a 1,000,000-line, 64 MB file with random
# keys in columns 1-10, against LC_ALL=C sort -s -k1.1,1.10 (parallel, and with --parallel=1);
# "all" runs both.
#
#   bench/compare.sh memory   (needs /usr/bin/time, vim, and tmux for the run in a terminal)
#
# "memory" gives the time and peak resident memory of three runs on the CHANGE file, the editor
# and vim -es side by side: "open, BOTTOM, END"; "open, CHANGE ALL (undo on), SAVE, END" with the
# shipped TXT profile and without its backup; the same CHANGE ALL in a terminal (tmux, the found
# marks shown). Each figure is also given as a ratio: peak memory to the file's size, and the
# editor's time and memory to vim's.
#
# VEK_BUILD names another build folder. The word "data" stands once in every line, so each tool
# makes 1,000,000 changes. The editor runs twice: with the shipped TXT profile (a backup copy
# is saved first) and with a user profile without the backup. When the editor does not produce
# the changed file, the script says so and gives vekbench's in-process figures instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VEK_BUILD:-$top/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
what=${1:-change}
user=$(id -un)
txtfp="$top/data/common/Profiles/TXT.fp"

now() { date +%s.%N; }
# measure NAME COMMAND...: runs the command on a fresh copy $work/t.txt, prints the seconds and
# whether the file came out as expected ($work/expected.txt, made by sed or sort).
measure() {
    local name=$1
    shift
    cp "$work/base.txt" "$work/t.txt"
    rm -f "$work/t.txt.bak"
    local t0 t1 ok
    t0=$(now)
    "$@" > "$work/out.log" 2>&1 || true
    t1=$(now)
    if cmp -s "$work/t.txt" "$work/expected.txt"; then ok=ok; else ok="WRONG RESULT"; fi
    awk -v n="$name" -v a="$t0" -v b="$t1" -v ok="$ok" 'BEGIN { printf "%-44s %6.2f s  %s\n", n, b - a, ok }'
    [ "$ok" = ok ]
}

# A user profile like the shipped TXT profile without its backup copy, so that the editor does
# what the other tools do.
profile_without_backup() {
    mkdir -p "$1/System/$user"
    sed 's/^BOOLbackup=TRUE/BOOLbackup=FALSE/' "$txtfp" > "$1/System/$user/TXT.fp"
}

if [ "$what" = sort ] || [ "$what" = all ]; then
    # Lines of 64 bytes: a random 10-digit key, a blank (the key is sort's whole first field),
    # filler. Equal keys are rare but occur; both sides keep their input order (stable).
    awk 'BEGIN {
        srand(20);
        for (i = 0; i < 1000000; i++) {
            line = sprintf("%010d record %d ", int(rand() * 4000000000), i);
            while (length(line) < 64) line = line "x";
            print substr(line, 1, 64);
        }
    }' > "$work/base.txt"
    printf 'file: %s lines, %s bytes\n' "$(wc -l < "$work/base.txt")" "$(wc -c < "$work/base.txt")"
    LC_ALL=C sort -s -k1.1,1.10 "$work/base.txt" > "$work/expected.txt"
    echo "open, SORT 1 10, save, end:"
    if [ -x "$build/bin/TolmarEdition" ]; then
        profile_without_backup "$work/rwsort"
        measure "TolmarEdition (VEK_UI=headless)" \
            env VEK_UI=headless VEKRQ70RW="$work/rwsort" "$build/bin/TolmarEdition" \
            "-SSORT 1 10;SAVE;END" "$work/t.txt" || { grep -v "^ *$" "$work/out.log" | tail -5 || true; }
    else
        echo "TolmarEdition: not built ($build/bin)"
    fi
    measure "LC_ALL=C sort -s -k1.1,1.10 ($(nproc) cores)" \
        env LC_ALL=C sort -s -k1.1,1.10 -o "$work/t.txt" "$work/t.txt" || true
    measure "LC_ALL=C sort -s -k1.1,1.10 --parallel=1" \
        env LC_ALL=C sort -s --parallel=1 -k1.1,1.10 -o "$work/t.txt" "$work/t.txt" || true
    [ "$what" = sort ] && exit 0
fi
[ "$what" = memory ] && build=${VEK_BUILD:-$top/build/rel}

# Lines of 63 bytes ending in "." (no trailing blanks for a save to strip): filler words with
# "data" once in each line, "needle" on the last line (the shape bench/find_bench.cpp holds).
awk 'BEGIN {
    split("alpha bravo gamma delta echo foxtrot golf hotel india kilo lima mike", w, " ");
    for (i = 0; i < 1000000; i++) {
        line = ""; at = i % 7;
        for (k = 0; length(line) < 63; k++)
            line = line (k == at ? "data" : w[(i + k * 5) % 12 + 1]) " ";
        line = substr(line, 1, 62) ".";
        if (i == 999999) line = "needle" substr(line, 7);
        print line;
    }
}' > "$work/base.txt"
printf 'file: %s lines, %s bytes\n' "$(wc -l < "$work/base.txt")" "$(wc -c < "$work/base.txt")"
sed 's/data/info/g' "$work/base.txt" > "$work/expected.txt"

if [ "$what" = memory ]; then
    bytes=$(wc -c < "$work/base.txt")
    # peak NAME COMMAND...: one run on a fresh copy under /usr/bin/time; prints seconds, peak
    # MiB, peak / file size, and leaves "seconds kib" in $work/last.
    peak() {
        local name=$1
        shift
        cp "$work/base.txt" "$work/t.txt"
        rm -f "$work/t.txt.bak"
        /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" > "$work/out.log" 2>&1 || true
        tail -1 "$work/time.txt" > "$work/last"
        awk -v n="$name" -v b="$bytes" '{ printf "%-40s %6.2f s %8.1f MiB %5.2fx the file\n",
            n, $1, $2 / 1024, $2 * 1024 / b }' "$work/last"
    }
    # ratio: the editor's last two figures against vim's ($work/ours, $work/vim).
    ratio() {
        paste "$work/ours" "$work/vim" | awk '{ printf "%-40s time %5.2fx  memory %5.2fx of vim\n",
            "  VEK / vim", ($3 > 0 ? $1 / $3 : 0), ($4 > 0 ? $2 / $4 : 0) }'
    }
    mkdir -p "$work/rw"
    profile_without_backup "$work/rwnb"

    echo "open, BOTTOM, END:"
    peak "TolmarEdition (headless)" env VEK_UI=headless VEKRQ70RW="$work/rw" \
        "$build/bin/TolmarEdition" "-SBOTTOM;END" "$work/t.txt"
    cp "$work/last" "$work/ours"
    peak "vim -es" vim -N -u NONE -i NONE -es -c 'normal G' -c 'q' "$work/t.txt"
    cp "$work/last" "$work/vim"
    ratio
    echo "open, CHANGE ALL data -> info (1,000,000 changes, undo on), SAVE, END:"
    peak "TolmarEdition (headless, TXT profile)" env VEK_UI=headless VEKRQ70RW="$work/rw" \
        "$build/bin/TolmarEdition" "-SCHANGE data info ALL;SAVE;END" "$work/t.txt"
    cp "$work/last" "$work/ours"
    cmp -s "$work/t.txt" "$work/expected.txt" || echo "  TolmarEdition: WRONG RESULT"
    peak "TolmarEdition (headless, no backup)" env VEK_UI=headless VEKRQ70RW="$work/rwnb" \
        "$build/bin/TolmarEdition" "-SCHANGE data info ALL;SAVE;END" "$work/t.txt"
    peak "vim -es ':%s/data/info/g' ':wq'" \
        vim -N -u NONE -i NONE -es -c '%s/data/info/g' -c 'wq' "$work/t.txt"
    cp "$work/last" "$work/vim"
    ratio
    echo "the same CHANGE ALL in a terminal (tmux, 80x24, found marks shown):"
    if command -v tmux > /dev/null; then
        # interm NAME COMMAND...: the command on the screen of a detached tmux window until it
        # ends. Its output stays on that screen (the editor runs headless when it is not a
        # terminal); Enter is pressed now and then to answer the message boxes on the way.
        interm() {
            local name=$1
            shift
            cp "$work/base.txt" "$work/t.txt"
            rm -f "$work/t.txt.bak" "$work/time.txt"
            local sock="$work/tmux.sock" quoted
            printf -v quoted '%q ' "$@"
            tmux -S "$sock" new-session -d -x 80 -y 24 \
                "/usr/bin/time -f '%e %M' -o '$work/time.txt' $quoted 2> /dev/null"
            for _ in $(seq 1200); do
                [ -s "$work/time.txt" ] && break
                tmux -S "$sock" send-keys Enter 2> /dev/null || true
                sleep 0.1
            done
            tmux -S "$sock" kill-server 2> /dev/null || true
            tail -1 "$work/time.txt" > "$work/last"
            awk -v n="$name" -v b="$bytes" '{ printf "%-40s %6.2f s %8.1f MiB %5.2fx the file\n",
                n, $1, $2 / 1024, $2 * 1024 / b }' "$work/last"
        }
        interm "TolmarEdition (terminal)" env VEKRQ70RW="$work/rw" "$build/bin/TolmarEdition" \
            "-SCHANGE data info ALL;SAVE;END" "$work/t.txt"
        cp "$work/last" "$work/ours"
        cmp -s "$work/t.txt" "$work/expected.txt" || echo "  TolmarEdition: WRONG RESULT"
        interm "vim (terminal)" vim -N -u NONE -i NONE -c '%s/data/info/g' -c 'wq' "$work/t.txt"
        cp "$work/last" "$work/vim"
        ratio
    else
        echo "  no tmux"
    fi
    exit 0
fi

echo "open, CHANGE ALL data -> info (1,000,000 changes), save, end:"
ours_ok=1
if [ -x "$build/bin/TolmarEdition" ]; then
    # The shipped TXT profile saves a backup copy first; a user profile without it matches what
    # the other tools do.
    mkdir -p "$work/rw"
    profile_without_backup "$work/rwnb"
    measure "TolmarEdition (VEK_UI=headless)" \
        env VEK_UI=headless VEKRQ70RW="$work/rw" "$build/bin/TolmarEdition" \
        "-SCHANGE data info ALL;SAVE;END" "$work/t.txt" || ours_ok=0
    cp "$work/out.log" "$work/ours.log"
    measure "TolmarEdition, TXT profile without backup" \
        env VEK_UI=headless VEKRQ70RW="$work/rwnb" "$build/bin/TolmarEdition" \
        "-SCHANGE data info ALL;SAVE;END" "$work/t.txt" || ours_ok=0
else
    echo "TolmarEdition: not built ($build/bin)"
    ours_ok=0
fi
measure "sed -i 's/data/info/g'" sed -i 's/data/info/g' "$work/t.txt" || true
if command -v vim > /dev/null; then
    measure "vim -es ':%s/data/info/g' ':wq'" \
        vim -N -u NONE -i NONE -es -c '%s/data/info/g' -c 'wq' "$work/t.txt" || true
fi
if command -v ed > /dev/null; then
    measure "ed ',s/data/info/g' w q" sh -c 'printf ",s/data/info/g\nw\nq\n" | ed -s "$1"' ed "$work/t.txt" || true
fi

if [ "$ours_ok" = 0 ]; then
    echo "TolmarEdition did not produce the changed file (its messages follow). In-process"
    echo "instead: CHANGE ALL with the undo journal on the same lines in memory, and the whole"
    echo "open, CHANGE ALL, SAVE, END without a screen:"
    [ -f "$work/ours.log" ] && grep -v "^ *$" "$work/ours.log" | tail -5
    if [ -x "$build/bin/vekbench" ]; then
        "$build/bin/vekbench" --benchmark_filter='BM_TaskChangeAll/0/1|BM_FileOpenChangeAll' 2>/dev/null | grep BM_ || true
    fi
fi
