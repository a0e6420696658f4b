#!/usr/bin/env bash
# Black-box check of the built game: started from the directory holding
# assets/, it opens its window, draws, and exits 0 when Escape is held.
set -euo pipefail
game="$1"

"$game" >game-smoke.log 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Vantor Engine$' | head -n1)"
sleep "${SMOKE_SETTLE_SECONDS:-2}"

# An undrawn window stays black.
mean="$(import -window "$window" -format '%[fx:int(mean*1000)]' info:)"
echo "mean brightness of the window: $mean/1000"
if (( mean < 10 )); then
    echo "the window is black: nothing was drawn" >&2
    exit 1
fi

xdotool windowfocus --sync "$window"
xdotool keydown Escape
status=0
timeout 30 tail --pid="$pid" -f /dev/null || status=$?
xdotool keyup Escape
if (( status != 0 )); then
    echo "the game did not exit after Escape" >&2
    exit 1
fi
wait "$pid"
