#!/usr/bin/env bash
# Installs the built game into a fresh prefix, checks that the game, its
# assets, the font with its licence, the desktop entry and the icon are in
# place, and plays the installed game from a directory that has nothing of it.
set -euo pipefail
build="$1"
smoke="$(dirname "$0")/game_smoke.sh"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix="$root/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

data="$prefix/share/vantor-container-climb"
for file in games/VantorGame \
    share/vantor-container-climb/assets/settings.ini \
    share/vantor-container-climb/assets/shader/pbr.frag \
    share/vantor-container-climb/assets/models/character/character.obj \
    share/vantor-container-climb/assets/textures/robot1/basecolor.png \
    share/vantor-container-climb/assets/fonts/Montserrat-Regular.ttf \
    share/vantor-container-climb/assets/fonts/OFL.txt \
    share/applications/vantor-container-climb.desktop \
    share/icons/hicolor/256x256/apps/vantor-container-climb.png; do
    if [[ ! -f "$prefix/$file" ]]; then
        echo "not installed: $file" >&2
        exit 1
    fi
done
grep -qx "Exec=VantorGame" "$prefix/share/applications/vantor-container-climb.desktop"
grep -qx "Icon=vantor-container-climb" "$prefix/share/applications/vantor-container-climb.desktop"
echo "installed into $prefix"

mkdir "$root/elsewhere"
cd "$root/elsewhere"
"$smoke" "$prefix/games/VantorGame" "$data/assets"

# The installed game's assets are not the player's to write: a setting changed in the pause menu
# goes to the player's own file under XDG_CONFIG_HOME, and the installed defaults stay as they were.
export XDG_CONFIG_HOME="$root/config"
defaults="$(cat "$data/assets/settings.ini")"
"$prefix/games/VantorGame" >"$root/menu.log" 2>&1 &
pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Vantor Engine$' | head -n1)"
# Keys pressed while the level is still loading are lost: wait for a drawn frame.
for _ in $(seq 1 30); do
    if (( "$(timeout 10 import -window "$window" -format '%k' info: 2>/dev/null || echo 0)" > 100 )); then
        break
    fi
    sleep 1
done
xdotool windowfocus --sync "$window"
# Pause, into Settings, mouse sensitivity one step up, and quit.
for key in p Down Return Right Escape; do
    xdotool keydown "$key"
    sleep 0.2
    xdotool keyup "$key"
    sleep 0.5
done
timeout 30 tail --pid="$pid" -f /dev/null
player="$XDG_CONFIG_HOME/vantor-container-climb/settings.ini"
if ! grep -qx "mouse_sensitivity = 1.1" "$player" 2>/dev/null; then
    echo "the menu's change is not in $player:" >&2
    cat "$player" "$root/menu.log" >&2 || true
    exit 1
fi
if [[ "$(cat "$data/assets/settings.ini")" != "$defaults" ]]; then
    echo "the installed settings.ini was changed" >&2
    exit 1
fi
echo "the menu saved to $player"
