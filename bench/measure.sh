# Sourced by the whole-program comparisons: measure NAME COMMAND... prints the seconds of one run.
now() { date +%s.%N; }
measure() {
    local name=$1 t0 t1
    shift
    t0=$(now)
    "$@" || true
    t1=$(now)
    awk -v n="$name" -v a="$t0" -v b="$t1" 'BEGIN { printf "%-48s %6.3f s\n", n, b - a }'
}
