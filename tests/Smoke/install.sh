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
