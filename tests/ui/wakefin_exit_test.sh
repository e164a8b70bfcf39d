#!/usr/bin/env bash
# The ways out of the program: a normal close exits 0; no display, or a
# missing dialog font, exits non-zero and says why on stderr.
set -u
wakefin=$1
version_expected=$2 # the project's version, from CMake
failures=0
passed=0

expect() { # name, expected exit code, stderr pattern ('' for none), command...
    local name=$1 code=$2 pattern=$3
    shift 3
    local err rc
    err=$("$@" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne "$code" ]; then
        echo "FAIL $name: exit $rc, expected $code; stderr: $err"
        failures=$((failures + 1))
    elif [ -n "$pattern" ] && ! grep -q -- "$pattern" <<<"$err"; then
        echo "FAIL $name: stderr does not say '$pattern': $err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
        passed=$((passed + 1))
    fi
}

expect "closed after its first frame" 0 "" \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$wakefin" --quit-after-first-frame
expect "no display" 1 "no display" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$wakefin"
expect "empty display" 1 "no display" \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY= timeout 60 "$wakefin"
# A display no server answers on, local or remote: a message, never an abort.
for dead in :377 nohost:abc; do
    expect "dead display $dead" 1 "cannot open display \"$dead\"" \
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$dead" timeout 60 "$wakefin"
done

# A font configuration that knows no fonts at all.
fonts=$(mktemp -d)
trap 'rm -rf "$fonts"' EXIT
cat >"$fonts/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/nonexistent</dir><cachedir>/nonexistent</cachedir></fontconfig>
CONF
expect "no fonts at all" 1 "no fonts can be read: the font configuration \"$fonts/fonts.conf\"" \
    env QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$fonts/fonts.conf" \
    QT_QPA_FONTDIR="$fonts" timeout 60 "$wakefin" --quit-after-first-frame
# Fonts, but not the dialog's: DejaVu Sans alone.
mkdir "$fonts/some"
ln -s "$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')" "$fonts/some/"
sed "s|/nonexistent</dir>|$fonts/some</dir>|" "$fonts/fonts.conf" >"$fonts/some.conf"
expect "dialog font missing" 1 "the dialog font \"DejaVu Sans Condensed\" is not installed" \
    env QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$fonts/some.conf" \
    QT_QPA_FONTDIR="$fonts/some" timeout 60 "$wakefin" --quit-after-first-frame

expect "help without a display" 0 "" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$wakefin" --help
expect "version without a display" 0 "" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$wakefin" --version
expect "unknown option" 2 "unknown option '--frobnicate'" "$wakefin" --frobnicate
version=$(env -u DISPLAY "$wakefin" --version)
if [ "$version" = "wakefin $version_expected" ]; then echo "ok   version text"; passed=$((passed + 1)); else
  echo "FAIL version text: $version"; failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
