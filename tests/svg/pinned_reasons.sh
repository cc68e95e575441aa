#!/bin/sh
# Every test that a reason of the reference suite's not-expected list names
# ("pinned by Suite.Test") exists in one of the given test programs, so a
# reason cannot go on citing a test that was renamed or removed.
# Usage: pinned_reasons.sh LIST PROGRAM...
set -eu
list=$1
shift
known=$(mktemp)
trap 'rm -f "$known"' EXIT
for program in "$@"; do
    "$program" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'
done | sort -u > "$known"
missing=0
for name in $(grep -o 'pinned by [^)]*' "$list" | grep -o '[A-Z][A-Za-z0-9]*\.[A-Z][A-Za-z0-9]*' | sort -u); do
    if ! grep -qx "$name" "$known"; then
        echo "refsuite-not-expected.txt names $name, which no test program has"
        missing=1
    fi
done
[ "$missing" = 0 ] && echo "every pinning test a reason names exists"
exit "$missing"
