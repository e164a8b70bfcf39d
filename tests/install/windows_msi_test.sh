#!/usr/bin/env bash
# The installer as a Windows user runs it, under Wine's own msiexec, in a
# prefix of its own: it installs the program, its licence, README and manual into
# Program Files, a Start-menu shortcut and an entry in the installed-programs
# list, with its size and folder; the installed program starts and draws; a
# newer version replaces an older one, a rebuild of the same version the one
# installed, and an older one does not install over a newer one; removing it
# leaves nothing it made.
set -u
build=$1
wine_run=$2
make_msi=$3
msi=$build/wakefin-1.1-x64.msi
scratch=$(mktemp -d)
export WAKEFIN_WINEPREFIX="${TMPDIR:-/tmp}/wakefin-wine-msi-$(id -u)"
export WINEPREFIX=$WAKEFIN_WINEPREFIX
trap '"$wine_run" --stop >/dev/null 2>&1; rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../support/checks.sh"

"$wine_run" --boot >/dev/null 2>&1
msiexec() { "$wine_run" msiexec "$@" /qn >/dev/null 2>&1; }

installed="$WINEPREFIX/drive_c/Program Files/Wakefin"
shortcuts() { find "$WINEPREFIX/drive_c" -iname 'Wakefin.lnk' 2>/dev/null; }
uninstall_entries() { # the installed-programs list's entries for Wakefin, a value a line
    "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*Wakefin/ { print key }' | sort -u
}
entry_product_codes() { uninstall_entries | sed 's/.*\\//'; }
# What an earlier run may have left, whatever its version.
for code in $(entry_product_codes); do
    msiexec /x "$code"
done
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

# The installer of another version, or a rebuild of this one (a product
# code of its own), made from the same source as the build makes it.
installer_of() { # version, output
    sed "s/Version=\"1\\.1\\.0\"/Version=\"$1\"/" "$build/package/wakefin.wxs" >"$build/package/other.wxs"
    bash "$make_msi" "$build/package/other.wxs" "$2" >/dev/null 2>&1
    rm -f "$build/package/other.wxs"
}
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }
entry_value() { # the value's name: its data, read from the one entry
    "$wine_run" reg query "$(uninstall_entries | head -n 1)" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
installed_kb() { # the installed files' size, worked out from the files themselves
    find "$installed" -type f -printf '%s\n' | awk '{ bytes += $1 } END { printf "%d", (bytes + 1023) / 1024 }'
}

# An older version first, so that the newer one has something to replace.
installer_of 1.0.0 "$scratch/wakefin-1.0-x64.msi"
check "an older version installs" msiexec /i "$scratch/wakefin-1.0-x64.msi"
check "the newer one installs over it" msiexec /i "$msi"

check "the program, its licence, README and manual are in Program Files" \
    test -f "$installed/wakefin.exe" -a -f "$installed/LICENSE.txt" -a -f "$installed/README.txt" \
    -a -f "$installed/manual.html"
check "the Start menu has its shortcut" test -n "$(shortcuts)"
check "the installed-programs list has one entry for it" test "$(uninstall_entries | wc -l)" -eq 1
check "named Wakefin, version 1.1, by Brisemont" shows "Wakefin|1.1.0|Brisemont" "$(entry_values)"
check "the entry says where it is installed" shows 'C:\Program Files\Wakefin\' "$(entry_value InstallLocation)"
check "and its size, in KB" shows "$(printf '0x%x' "$(installed_kb)")" "$(entry_value EstimatedSize)"

# The same version rebuilt: a new product code, and still one entry.
installer_of 1.1.0 "$scratch/wakefin-1.1-rebuilt-x64.msi"
rebuilt=$(product_code "$scratch/wakefin-1.1-rebuilt-x64.msi")
check "a rebuild of the same version has a product code of its own" \
    bash -c "[ -n '$rebuilt' ] && [ '$rebuilt' != '$(product_code "$msi")' ]"
check "the rebuild installs over the one installed" msiexec /i "$scratch/wakefin-1.1-rebuilt-x64.msi"
check "leaving one entry in the installed-programs list" test "$(uninstall_entries | wc -l)" -eq 1
check "the rebuild's" shows "$rebuilt" "$(entry_product_codes)"
check "version 1.1 still" shows "Wakefin|1.1.0|Brisemont" "$(entry_values)"
icon=$(product_icon)
check "with its icon" test -n "$icon" -a -s "$icon"
check "the installed program starts and draws its first frame" \
    timeout 120 "$wine_run" "$installed/wakefin.exe" --quit-after-first-frame

# A newer version, then this one again: refused (the reason shows in the
# installer's own window: windows_installer_pages_test.sh).
installer_of 1.2.0 "$scratch/wakefin-1.2-x64.msi"
check "a newer version installs over it" msiexec /i "$scratch/wakefin-1.2-x64.msi"
check "the older one then does not install" bash -c "! '$wine_run' msiexec /i '$msi' /qn >/dev/null 2>&1"
check "and the newer one stays, the only entry" shows "Wakefin|1.2.0|Brisemont" "$(entry_values)"
check "one entry" test "$(uninstall_entries | wc -l)" -eq 1
check "the newer one uninstalls" msiexec /x "$scratch/wakefin-1.2-x64.msi"
check "this one installs again" msiexec /i "$msi"

check "it uninstalls" msiexec /x "$msi"
check "leaving no file" test ! -e "$installed"
check "no shortcut" test -z "$(shortcuts)"
check "no entry in the installed-programs list" test -z "$(uninstall_entries)"
check "no record of it with the installer" test -z "$(product_icon)"
check "and no value of its own in the registry" \
    bash -c "! '$wine_run' reg query 'HKCU\\Software\\Brisemont' >/dev/null 2>&1"

finish
