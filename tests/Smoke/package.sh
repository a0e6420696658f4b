#!/usr/bin/env bash
# Builds the Debian package and checks its contents and that it depends on
# the runtime libraries the game links against.
set -euo pipefail
build="$1"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$root" >/dev/null
package="$(ls "$root"/*.deb)"
echo "$(basename "$package"): $(du -h "$package" | cut -f1)"

depends="$(dpkg-deb --field "$package" Depends)"
echo "Depends: $depends"
for library in libglfw3 libassimp5 libfreetype6 libbullet3 libinireader0 libspdlog1 libfmt9 libstdc++6; do
    if ! grep -q "$library" <<<"$depends"; then
        echo "the package does not depend on $library" >&2
        exit 1
    fi
done

contents="$(dpkg-deb --contents "$package")"
for file in ./usr/bin/VantorGame \
    ./usr/share/vantor-container-climb/assets/fonts/Montserrat-Regular.ttf \
    ./usr/share/vantor-container-climb/assets/fonts/OFL.txt \
    ./usr/share/applications/vantor-container-climb.desktop \
    ./usr/share/icons/hicolor/256x256/apps/vantor-container-climb.png; do
    if ! grep -qF " $file" <<<"$contents"; then
        echo "not in the package: $file" >&2
        exit 1
    fi
done
