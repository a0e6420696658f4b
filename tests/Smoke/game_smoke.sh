#!/usr/bin/env bash
# Black-box check of the built game: started from the working directory it is
# given, it finds its assets (in the directory given second, when given), opens
# its window, draws, and exits 0 when Escape is held. SMOKE_SHOW_LOG=1 prints
# what the game wrote to the console.
set -euo pipefail
game="$1"
expected_assets="${2:-}"

log="$(mktemp)"
"$game" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

# Other programs on the same display may have windows of the same name: take this process's.
window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Vantor Engine$' | head -n1)"
# The window opens before the level is loaded; wait until a drawn frame shows. A cleared or
# undrawn window is one flat colour; the drawn scene, lit and textured, has a great many.
colours=0
for _ in $(seq 1 "${SMOKE_DRAW_TRIES:-30}"); do
    colours="$(timeout 10 import -window "$window" -format '%k' info: 2>/dev/null || echo 0)"
    if (( colours > 100 )); then
        break
    fi
    sleep 1
done
echo "colours in the window: $colours"
if (( colours <= 100 )); then
    echo "the window shows no drawn scene" >&2
    kill -0 "$pid" 2>/dev/null || echo "the game is no longer running" >&2
    cat "$log" >&2
    exit 1
fi

# The test has the X server to itself (it runs on one of its own), so once focused the window keeps
# the keyboard.
xdotool windowfocus --sync "$window"
xdotool keydown Escape
status=0
timeout 30 tail --pid="$pid" -f /dev/null || status=1
xdotool keyup Escape
if (( status != 0 )); then
    echo "the game did not exit after Escape" >&2
    exit 1
fi
wait "$pid"

if [[ -n "$expected_assets" ]] && ! grep -qF "Game: Reading assets from $expected_assets" "$log"; then
    echo "the game did not read its assets from $expected_assets:" >&2
    cat "$log" >&2
    exit 1
fi
if [[ -n "${SMOKE_SHOW_LOG:-}" ]]; then
    cat "$log"
fi
