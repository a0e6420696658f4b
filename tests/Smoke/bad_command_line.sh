#!/usr/bin/env bash
# A command line the game cannot follow stops it before any window opens: an
# unknown option with the usage and exit code 2, a recording it cannot read
# with the file named and exit code 1.
set -uo pipefail
game="$1"

expect() {
    local description="$1" status="$2" text="$3"
    shift 3
    local output actual
    output="$(timeout 30 "$game" "$@" 2>&1)"
    actual=$?
    if (( actual != status )) || ! grep -qF -- "$text" <<<"$output"; then
        echo "$description: expected exit code $status and \"$text\", got $actual:" >&2
        echo "$output" >&2
        return 1
    fi
}

expect "unknown option" 2 'unknown option "--fly"' --fly &&
    expect "usage" 2 "--demo         watch a recorded climb to the top" --fly &&
    expect "missing recording" 1 "no-such-recording.txt: cannot be opened" \
        --replay no-such-recording.txt &&
    expect "tower without a seed" 2 "--tower needs a seed" --tower tall
