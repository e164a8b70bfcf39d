#!/usr/bin/env bash
# The Windows package as a user gets it: the zip holds the program, the
# licence, the README and the manual; the program imports nothing but Windows' own
# libraries, carries its version record, icon and manifest, is stripped and
# terminal-server aware; unpacked, it starts under Wine, draws its first frame
# and exits cleanly.
set -euo pipefail
build=$1
wine_run=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../support/checks.sh"

(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/wakefin-*-win64.zip)
check "the zip is named for the version" test "$(basename "$zip")" = "wakefin-1.1-win64.zip"
unzip -q "$zip" -d "$scratch/unpacked"
check "the zip holds the program, the licence, the README and the manual" \
    diff <(cd "$scratch/unpacked" && find . -type f | sort) \
    <(printf './LICENSE\n./README.txt\n./manual.html\n./wakefin.exe\n')

exe=$scratch/unpacked/wakefin.exe
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
imports() { "$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort; }
check "it imports Windows' own libraries only" \
    diff <(imports) <(printf 'comctl32.dll\ngdi32.dll\nkernel32.dll\nmsvcrt.dll\nole32.dll\noleacc.dll\noleaut32.dll\nshell32.dll\nuser32.dll\n')
check "it is a desktop program for 64-bit Windows" \
    bash -c "'$objdump' -f '$exe' | grep -q 'pei-x86-64' && '$objdump' -p '$exe' | grep -q 'Subsystem.*Windows GUI'"
# The version record's texts are UTF-16: each name, then its value.
check "its version record says 1.1" \
    test "$(strings -el -n 3 "$exe" | grep -x -A1 ProductVersion | tail -1)" = "1.1"
check "its version record names the copyright holders" \
    test "$(strings -el -n 3 "$exe" | grep -x -A1 LegalCopyright | tail -1)" = \
    "Copyright (c) 2026 the Wakefin developers"
check "its manifest asks for per-monitor DPI awareness" grep -q "PerMonitorV2" "$exe"
check "it is shipped without symbols or debugging sections" \
    bash -c "! '$objdump' -h '$exe' | grep -qE '\\.debug_|\\.symtab' && '$objdump' -t '$exe' | grep -q 'no symbols'"
check "its symbols stay beside the build, where its debug link points" \
    bash -c "'$objdump' -h '$build/ui/wakefin.debug' | grep -q '\\.debug_info' && '$objdump' -s -j .gnu_debuglink '$exe' | grep -q wakefin.debug"
check "it tells Windows it is terminal-server aware" \
    bash -c "'$objdump' -p '$exe' | grep -q TERMINAL_SERVICE_AWARE"
check "its icon holds the six sizes from 16 to 256" \
    test "$(grep -ao $'\x89PNG\r' "$exe" | wc -l)" -eq 6

# The first frame drawn, the program closes itself: exit code 0.
check "unpacked, it starts and exits cleanly" timeout 120 "$wine_run" "$exe" --quit-after-first-frame

finish
