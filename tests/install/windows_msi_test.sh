#!/usr/bin/env bash
# The installer as a Windows user runs it, under Wine's own msiexec, in a
# prefix of its own: it installs the program, its licence, README and manual into
# Program Files, a Start-menu shortcut and an entry in the installed-programs
# list; the installed program starts and draws; a newer version replaces an
# older one; removing it leaves nothing it made.
set -u
build=$1
wine_run=$2
msi=$build/wakefin-1.1-x64.msi
scratch=$(mktemp -d)
export WAKEFIN_WINEPREFIX="${TMPDIR:-/tmp}/wakefin-wine-msi-$(id -u)"
export WINEPREFIX=$WAKEFIN_WINEPREFIX
trap '"$wine_run" --stop >/dev/null 2>&1; rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../support/checks.sh"

"$wine_run" --boot >/dev/null 2>&1
msiexec() { "$wine_run" msiexec "$@" /qn >/dev/null 2>&1; }
# What an earlier run may have left.
msiexec /x "$msi"

installed="$WINEPREFIX/drive_c/Program Files/Wakefin"
shortcuts() { find "$WINEPREFIX/drive_c" -iname 'Wakefin.lnk' 2>/dev/null; }
uninstall_entries() { # the installed-programs list's entries for Wakefin, a value a line
    "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*Wakefin/ { print key }' | sort -u
}
# The icon the list shows for an installed product: the one the installer
# keeps in Windows\Installer, named in the product's own key.
product_icon() {
    "$wine_run" reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { icon = "" } $1 == "ProductIcon" { icon = $3 }
             $1 == "ProductName" && $3 == "Wakefin" { found = icon } END { print found }' |
        sed 's|^C:|'"$WINEPREFIX"'/drive_c|; s|\\|/|g'
}
# The one entry's name, version and publisher, as name|version|publisher,
# read from one listing of its key. Now and then a `reg` under Wine answers
# nothing (seen once in CI, the entry there all the same): a listing that
# lacks a value is read again.
entry_values() {
    local key listing
    for _ in 1 2 3; do
        key=$(uninstall_entries | head -n 1)
        listing=$("$wine_run" reg query "$key" 2>/dev/null | tr -d '\r' |
            awk '$1 == "DisplayName" || $1 == "DisplayVersion" || $1 == "Publisher" {
                     name = $1; $1 = ""; $2 = ""; sub(/^ +/, ""); value[name] = $0 }
                 END { if (("DisplayName" in value) && ("DisplayVersion" in value) && ("Publisher" in value))
                           print value["DisplayName"] "|" value["DisplayVersion"] "|" value["Publisher"] }')
        [ -n "$listing" ] && break
        sleep 1
    done
    echo "$listing"
}
shows() { # expected, actual: equal, or both said
    [ "$1" = "$2" ] && return 0
    echo "expected '$1', read '$2'"
    return 1
}

# An older version first, made from the same source, so that the newer one
# has something to replace.
sed 's/Version="1\.1\.0"/Version="1.0.0"/' "$build/package/wakefin.wxs" >"$build/package/older.wxs"
(cd "$build/package" && wixl --arch x64 --output "$scratch/wakefin-1.0-x64.msi" older.wxs) 2>/dev/null
rm -f "$build/package/older.wxs"
check "an older version installs" msiexec /i "$scratch/wakefin-1.0-x64.msi"
check "the newer one installs over it" msiexec /i "$msi"

check "the program, its licence, README and manual are in Program Files" \
    test -f "$installed/wakefin.exe" -a -f "$installed/LICENSE.txt" -a -f "$installed/README.txt" \
    -a -f "$installed/manual.html"
check "the Start menu has its shortcut" test -n "$(shortcuts)"
check "the installed-programs list has one entry for it" test "$(uninstall_entries | wc -l)" -eq 1
check "named Wakefin, version 1.1, by Brisemont" shows "Wakefin|1.1.0|Brisemont" "$(entry_values)"
icon=$(product_icon)
check "with its icon" test -n "$icon" -a -s "$icon"
check "the installed program starts and draws its first frame" \
    timeout 120 "$wine_run" "$installed/wakefin.exe" --quit-after-first-frame

check "it uninstalls" msiexec /x "$msi"
check "leaving no file" test ! -e "$installed"
check "no shortcut" test -z "$(shortcuts)"
check "no entry in the installed-programs list" test -z "$(uninstall_entries)"
check "no record of it with the installer" test -z "$(product_icon)"
check "and no value of its own in the registry" \
    bash -c "! '$wine_run' reg query 'HKCU\\Software\\Brisemont' >/dev/null 2>&1"

finish
