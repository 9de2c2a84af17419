#!/usr/bin/env bash
# scripts/check-layers on planted trees that carry this project's Layers table: a clean tree passes;
# each planted fault fails with its one line.
#   check_layers_test.sh [SOURCE_DIR]
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
checker="$src/scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A small tree that keeps every rule: each layer includes its own and lower ones, the program
# picks a backend, and POSIX headers stay in platform/os.
plant_clean() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/docs"
    cp "$src/docs/architecture.md" "$work/tree/docs/"
    cd "$work/tree" || exit 2
    mkdir -p platform/os platform/ui/term/logic core/session core/edit panel
    printf '#include <unistd.h>\n#include <sys/stat.h>\n' >platform/os/os.cpp
    printf '#include "platform/ui/ui.h"\n#include "platform/ui/term/logic/keys.h"\n' >platform/ui/term/term.cpp
    printf '#include <string>\n#include "platform/os/os.h"\n' >core/session/session.h
    printf '#include "core/session/session.h"\n#include "core/edit/line.h"\n' >core/edit/task.cpp
    printf '#include "core/edit/task.h"\n#include "platform/ui/ui.h"\n' >panel/panel.cpp
    printf '#include "panel/panel.h"\n#include "platform/ui/term/term.h"\n' >panel/main.cpp
}

# expect NAME RC LINE: the checker's exit status and its whole output on the planted tree.
expect() {
    local name=$1 rc=$2 line=$3 out got
    out=$("$checker" --root "$work/tree" 2>&1)
    got=$?
    if [ "$got" != "$rc" ] || [ "$out" != "$line" ]; then
        echo "FAIL $name: exit $got (want $rc), output:"
        echo "$out"
        echo "wanted:"
        echo "$line"
        failed=1
    else
        echo "ok   $name"
    fi
}

plant_clean
expect "clean tree" 0 ""

plant_clean
printf '#include "core/session/session.h"\n#include "core/edit/task.h"\n' >core/session/var.cpp
expect "upward include" 1 'core/session/var.cpp:2 includes "core/edit/task.h" (layer 1 -> layer 3)'

plant_clean
printf '#include <string>\n#include <unistd.h>\n' >core/edit/line.cpp
expect "unistd.h under core" 1 'core/edit/line.cpp:2 includes <unistd.h> (POSIX header under core/)'

plant_clean
printf '#  include <sys/types.h>\n' >core/session/ids.h
expect "sys/ header under core" 1 'core/session/ids.h:1 includes <sys/types.h> (POSIX header under core/)'

plant_clean
printf '#include "platform/ui/term/term.h"\n' >panel/winproc.cpp
expect "backend from a front end" 1 'panel/winproc.cpp:1 includes "platform/ui/term/term.h" (layer 7 -> backend platform/ui/term)'

plant_clean
printf '#include "tests/harness.h"\n' >core/edit/bad.cpp
expect "include outside the table" 1 'core/edit/bad.cpp:1 includes "tests/harness.h" (layer 3 -> no layer)'

plant_clean
mkdir -p core/files
printf '#include "core/edit/task.h"\n#include "panel/panel.h"\n' >core/files/load.cpp
expect "only the line that goes up" 1 'core/files/load.cpp:2 includes "panel/panel.h" (layer 4 -> layer 7)'

plant_clean
sed -i '/^| 3 | `core\/edit`/s/| 3 |/| three |/' docs/architecture.md
expect "unreadable table" 2 "check-layers: $work/tree/docs/architecture.md: layer 'three' is not a number, optionally followed by 'backend' or 'program'"

plant_clean
if "$checker" --root "$work/tree" --dot | grep -q '"core/edit" -> "core/session" \[label="1"\]'; then
    echo "ok   graph"
else
    echo "FAIL graph: no edge core/edit -> core/session with one include"
    failed=1
fi

exit $failed
