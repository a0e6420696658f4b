#!/usr/bin/env bash
# Builds the Debian package and checks its contents, that it depends on the
# runtime libraries the game links against, and its papers: a machine-readable
# copyright file with the game's and the font's licences, a changelog, a manual
# page, and AppStream metainfo that appstreamcli accepts, whose screenshots are
# the ones in docs/.
set -euo pipefail
build="$1"
docs="$(cd "$(dirname "$0")/../../docs" && pwd)"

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
for file in ./usr/games/VantorGame \
    ./usr/share/vantor-container-climb/assets/fonts/Montserrat-Regular.ttf \
    ./usr/share/vantor-container-climb/assets/fonts/OFL.txt \
    ./usr/share/applications/vantor-container-climb.desktop \
    ./usr/share/icons/hicolor/256x256/apps/vantor-container-climb.png \
    ./usr/share/doc/vantor-container-climb/copyright \
    ./usr/share/doc/vantor-container-climb/changelog.gz \
    ./usr/share/man/man6/VantorGame.6.gz \
    ./usr/share/metainfo/org.example.vantor.ContainerClimb.metainfo.xml; do
    if ! grep -qF " $file" <<<"$contents"; then
        echo "not in the package: $file" >&2
        exit 1
    fi
done

dpkg-deb --extract "$package" "$root/files"
copyright="$root/files/usr/share/doc/vantor-container-climb/copyright"
for line in "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "Files: *" "License: none-chosen" \
    "Files: usr/share/vantor-container-climb/assets/fonts/*" "License: OFL-1.1" \
    " SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"; do
    if ! grep -qxF -- "$line" "$copyright"; then
        echo "the copyright file lacks the line \"$line\":" >&2
        cat "$copyright" >&2
        exit 1
    fi
done
# A licence text's lines are indented, its empty lines a lone dot: an empty line ends a paragraph.
if [[ "$(grep -c '^$' "$copyright")" != 3 ]]; then
    echo "the copyright file has other than its four paragraphs:" >&2
    cat "$copyright" >&2
    exit 1
fi

metainfo="$root/files/usr/share/metainfo/org.example.vantor.ContainerClimb.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
grep -qF '<launchable type="desktop-id">vantor-container-climb.desktop</launchable>' "$metainfo"
screenshots="$(grep -o '/[^/<]*\.png</image>' "$metainfo" | sed 's|^/||; s|</image>$||')"
if [[ -z "$screenshots" ]]; then
    echo "the metainfo shows no screenshot" >&2
    exit 1
fi
for picture in $screenshots; do
    if [[ ! -f "$docs/$picture" ]]; then
        echo "the metainfo's screenshot $picture is not in docs/" >&2
        exit 1
    fi
done
