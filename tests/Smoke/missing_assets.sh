#!/usr/bin/env bash
# The game started where no assets can be found (its executable alone in a
# fresh directory) says where it looked in one line and exits 1 at once,
# without opening a window.
set -uo pipefail
game="$1"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/home"
cp "$game" "$root/bin/VantorGame"

output="$(cd "$root/home" && DISPLAY= timeout 30 "$root/bin/VantorGame" 2>&1)"
status=$?
expected="Game: Cannot find the game's assets; looked in $root/home/assets (the working directory), \
$root/bin/assets (beside the executable), $root/share/vantor-container-climb/assets (the installed data directory)"

echo "$output"
if (( status != 1 )); then
    echo "expected exit status 1, got $status" >&2
    exit 1
fi
if ! grep -qF "$expected" <<<"$output"; then
    echo "missing the line: $expected" >&2
    exit 1
fi
if grep -q "Creating window" <<<"$output"; then
    echo "a window was opened" >&2
    exit 1
fi
