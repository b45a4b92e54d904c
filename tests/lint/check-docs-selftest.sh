#!/usr/bin/env bash
# shellcheck disable=SC2016 # the backticks in single quotes are Markdown's, not the shell's
# Makes sure check-docs.sh fails where it should, on a small tree of its own: a missing path, an
# identifier no source holds, a test that is no TEST(), in README.md as in docs/, and an entry
# of the allow-list that saves nothing; and passes a tree whose names all hold, including a
# name of the allow-list, a build's output and a dated table of docs/performance.md.
# Usage: check-docs-selftest.sh
set -euo pipefail

if ! command -v python3 >/dev/null 2>&1; then
    echo "python3 is not installed; skipping the names check's own test."
    exit 77
fi
check=$(dirname "$0")/check-docs.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/engine" "$tree/tests/engine" "$tree/tests/lint"

write_tree() {
    printf 'void Drill::pickWork(int row);\n' >"$tree/engine/Drill.h"
    printf 'TEST(Drill, PicksAWork) {}\n' >"$tree/tests/engine/DrillTest.cpp"
    printf '# list\nTextDecoder\nbuild*/*\n' >"$tree/tests/lint/docs-allowed.txt"
    printf '# Top\n\n`engine/Drill.h` and `Drill::pickWork()`, `pickWork(0)` and `engine/`,\n`Drill.PicksAWork`, `TextDecoder` and `build/tarvona`.\n' >"$tree/README.md"
    printf '# A\n\n`Drill.h`, `engine/Drill` and `SUITE.TEST`; not names: `ctest -N`, `aria-label`.\n' >"$tree/docs/a.md"
    printf '# Speed\n\n| date | `engine/Gone.cpp` |\n' >"$tree/docs/performance.md"
}
expect() { # pass|fail WHAT [THE NAME IT REPORTS]
    local status=0
    bash "$check" "$tree" >"$tree/out" 2>&1 || status=$?
    if { [ "$1" = pass ] && [ "$status" -ne 0 ]; } \
        || { [ "$1" = fail ] && { [ "$status" -ne 1 ] || ! grep -qF "\`$3\`" "$tree/out"; }; }; then
        echo "FAIL: expected the check to $1 on $2; it exited $status:" >&2
        cat "$tree/out" >&2
        exit 1
    fi
}

write_tree && expect pass "names that all hold"
write_tree && printf '`engine/Nope.cpp`\n' >>"$tree/README.md" && expect fail "a missing path" engine/Nope.cpp
write_tree && printf '`Nope.cpp`\n' >>"$tree/docs/a.md" && expect fail "a missing file in docs/" Nope.cpp
write_tree && printf '`noSuchFunction`\n' >>"$tree/docs/a.md" && expect fail "an identifier no source holds" noSuchFunction
write_tree && printf '`Drill::noSuchMember`\n' >>"$tree/README.md" && expect fail "a member no source holds" Drill::noSuchMember
write_tree && printf '`Drill.PicksNothing`\n' >>"$tree/README.md" && expect fail "a test that is no TEST()" Drill.PicksNothing
write_tree && printf 'Unused\n' >>"$tree/tests/lint/docs-allowed.txt" && expect fail "an entry that saves nothing" Unused
echo "check-docs.sh passes and fails where it should."
