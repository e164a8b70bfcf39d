#!/usr/bin/env bash
# The installed tree and the Debian package, checked as a desktop would:
# the desktop entry and metainfo validate, the icons and man page are there,
# the package names the Qt libraries the program links, and the program in
# it runs. Nothing is installed on this machine: all goes to a scratch folder.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../support/checks.sh"
# lintian leaves a cache file behind in the temporary folder at each run:
# the scratch folder's, which goes at the end.
export TMPDIR=$scratch

root=$scratch/root
cmake --install "$build" --prefix "$root/usr" >/dev/null
app=com.brisemont.Wakefin
check "desktop entry validates" desktop-file-validate "$root/usr/share/applications/$app.desktop"
check "metainfo validates" appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
# The languages the program speaks, spoken by its desktop entry and metainfo too.
for language in de fr; do
    check "desktop entry in $language" grep -q "^Comment\[$language\]=" "$root/usr/share/applications/$app.desktop"
    check "metainfo in $language" grep -q "<summary xml:lang=\"$language\">" "$root/usr/share/metainfo/$app.metainfo.xml"
done
# The weapon's seeker switches on; nothing is armed.
check "German words speak of the seeker, not of arming" \
    bash -c "! grep -qi scharf '$root/usr/share/metainfo/$app.metainfo.xml' '$root/usr/share/applications/$app.desktop'"
for size in 16 32 48 64 128 256; do
    check "icon ${size}x$size" test -s "$root/usr/share/icons/hicolor/${size}x$size/apps/$app.png"
done
check "scalable icon" grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$app.svg"
check "man page, compressed" bash -c "zcat '$root/usr/share/man/man1/wakefin.1.gz' | grep -q '^.TH WAKEFIN 1'"
check "machine-readable copyright" grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/usr/share/doc/wakefin/copyright"
check "changelog" bash -c "zcat '$root/usr/share/doc/wakefin/changelog.gz' | grep -q '^wakefin ('"
check "licence" grep -q 'MIT License' "$root/usr/share/doc/wakefin/LICENSE"
check "manual where F1 finds it, outside the documentation a minimal system drops" \
    grep -q '<h1>Wakefin</h1>' "$root/usr/share/wakefin/manual.html"
check "man page lists F1 and names the manual" \
    bash -c "zcat '$root/usr/share/man/man1/wakefin.1.gz' | grep -q 'F1 opens the manual' &&
             zcat '$root/usr/share/man/man1/wakefin.1.gz' | grep -q 'share/wakefin/manual.html'"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "     Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    check "package depends on $library" grep -q "$library" <<<"$depends"
done
check "package recommends the Wayland platform and the desktop's opener, for the manual" \
    test "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland, xdg-utils"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check "package version is the project's" test "$(dpkg-deb -f "$deb" Version)" = "$version"
check "package passes lintian" lintian --fail-on error,warning "$deb"
# Built as the distribution builds its programs: hardened, no section a
# package need not carry. A sanitizer's build is not fortified: it checks more.
if dpkg-deb -f "$deb" Depends | grep -q libasan; then
    echo "skip package hardening: built under a sanitizer"
else
    # Every tag lintian knows, down to the pedantic and experimental ones,
    # but the licence file the MIT licence asks to ship with the program.
    check "lintian has nothing to say but the licence file" \
        bash -c "! lintian -I -E --pedantic '$deb' 2>/dev/null | grep -v ' extra-license-file '"
fi
dpkg-deb -x "$deb" "$scratch/extracted"
check "packaged program says its version" \
    test "$(env -u DISPLAY "$scratch/extracted/usr/bin/wakefin" --version)" = "wakefin $version"
check "packaged program opens its window" \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$scratch/extracted/usr/bin/wakefin" --quit-after-first-frame
check "packaged program opens its window in German" \
    env LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen timeout 60 "$scratch/extracted/usr/bin/wakefin" --quit-after-first-frame

finish
