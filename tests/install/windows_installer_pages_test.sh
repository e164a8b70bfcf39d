#!/usr/bin/env bash
# The installer as a Windows user double-clicks it: msiexec with its full
# user interface, under Wine's X11 driver on an X server of its own, driven
# by keys. Its pages show at once: a welcome page whose Install installs and
# a finish page; for a copy already installed, a page to repair or remove it;
# Cancel asks first and then leaves nothing. (An older version over a newer
# one is refused in windows_msi_test.sh; here Wine keeps the window of its
# message hidden.) Each page is saved as a PNG beside the build
# (installer-pages/), for a person to look at.
set -u
build=$1
wine_run=$2
msi=$build/wakefin-1.1-x64.msi
pages=$build/installer-pages
scratch=$(mktemp -d)
source "$(dirname "$0")/../support/checks.sh"
screen_pixels=$(dirname "$0")/../ui/screen_pixels.py

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
export WAKEFIN_WINE_DISPLAY=1 WAKEFIN_WINEPREFIX="${TMPDIR:-/tmp}/wakefin-wine-msi-pages-$(id -u)"
export WINEPREFIX=$WAKEFIN_WINEPREFIX
cleanup() {
    "$wine_run" --stop >/dev/null 2>&1
    kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
# A prefix made afresh: what runs before may have left products that share
# its components, which a removal then keeps.
rm -rf "$WINEPREFIX"
"$wine_run" --boot >/dev/null 2>&1
rm -rf "$pages"
mkdir -p "$pages"

installed="$WINEPREFIX/drive_c/Program Files/Wakefin"
entries() { # the installed-programs list's entries for Wakefin, one a line
    "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*Wakefin/ { print key }' | sort -u
}
# The installer's windows are its pages, each a window of its own titled
# "Wakefin Setup". `next_page NAME` waits for one that was not there before
# (in this run of the installer: another run may have the same ids) and
# saves its picture as NAME.png; its id goes to $page, its size to
# $page_width and $page_height.
next_page() {
    local window
    for _ in $(seq 300); do
        for window in $(xdotool search --onlyvisible --name '^Wakefin Setup$' 2>/dev/null); do
            if ! grep -qx "$window" "$scratch/seen"; then
                echo "$window" >>"$scratch/seen"
                page=$window
                sleep 1 # drawn
                eval "$(xdotool getwindowgeometry --shell "$window")"
                page_width=$WIDTH
                page_height=$HEIGHT
                xwd -root -silent | python3 "$screen_pixels" png "$pages/$1.png" 0 0 1024 768
                return 0
            fi
        done
        sleep 0.2
    done
    echo "no new page of the installer showed"
    return 1
}
page_gone() { # the page $page closed
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Wakefin Setup$' 2>/dev/null | grep -qx "$page" || return 0
        sleep 0.2
    done
    return 1
}
# Keys go to the page on top, as a user's do once it shows: with no window
# manager, the X focus is given to it first.
key() { xdotool windowfocus "$page" 2>/dev/null; sleep 0.3; xdotool key --clearmodifiers "$@"; }
# msiexec with its whole interface, in the background (Wine itself, not
# the runner, which would start a program again that ends with a status and
# no output: a cancelled install); `ended` waits for it and keeps its exit
# status.
run_installer() {
    : >"$scratch/seen"
    WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' wine msiexec "$@" >/dev/null 2>&1 &
    installer=$!
}
ended() {
    local status
    for _ in $(seq 300); do
        if ! kill -0 "$installer" 2>/dev/null; then
            wait "$installer"
            status=$?
            echo "$status" >"$scratch/status"
            return 0
        fi
        sleep 0.2
    done
    echo "the installer did not end"
    return 1
}
status_is() { [ "$(cat "$scratch/status" 2>/dev/null)" = "$1" ] || { echo "exit status $(cat "$scratch/status")"; return 1; }; }

dialogs=$(msiinfo export "$msi" Dialog | tr -d '\r' | awk -F'\t' 'NR > 3 { print $1 }' | sort | tr '\n' ' ')
check "the installer has its pages" test "$dialogs" = \
    "CancelDlg ErrorDlg ExitDlg FatalErrorDlg MaintenanceDlg ProgressDlg UserExitDlg WelcomeDlg "
check "and shows them as it runs" test "$(msiinfo export "$msi" InstallUISequence | tr -d '\r' |
    awk -F'\t' '$1 ~ /Dlg$/ { print $1 }' | sort | tr '\n' ' ')" = \
    "ExitDlg FatalErrorDlg MaintenanceDlg ProgressDlg UserExitDlg WelcomeDlg "

# Installing: the welcome page, at once; Cancel asks first, and No goes
# back to it; Install installs; the finish page waits for Finish.
run_installer /i "$msi"
check "a welcome page shows" next_page welcome
welcome=$page
check "of a page's size" test "$page_width" -ge 400 -a "$page_height" -ge 300
key Escape
check "Cancel asks first" next_page cancel-question
check "in a smaller window" test "$page_width" -lt 400
key alt+n
check "No closes the question" page_gone
check "leaving the welcome page" bash -c "xdotool search --onlyvisible --name '^Wakefin Setup$' | grep -qx $welcome"
key Return
check "Install goes on to the finish page" next_page finished
check "having installed it" test -f "$installed/wakefin.exe"
check "the installer waits on that page" kill -0 "$installer"
key Return
check "Finish ends the installer" ended
check "with success" status_is 0
check "one entry in the installed-programs list" test "$(entries | wc -l)" -eq 1

# The same installer again: repair or remove.
run_installer /i "$msi"
check "for the copy installed, a page to repair or remove it" next_page maintenance
key alt+m
check "Remove goes on to the finish page" next_page removed
key Return
check "Finish ends the installer" ended
check "with success" status_is 0
check "having removed it" test ! -e "$installed" -a -z "$(entries)"

# Cancelled: nothing installed.
run_installer /i "$msi"
check "the welcome page shows again" next_page welcome-again
key Escape
check "Cancel asks" next_page cancel-question-again
key alt+y
check "Yes says it was cancelled" next_page cancelled
key Return
check "the installer ends" ended
# 1602, the user's cancel, of which a Unix exit status keeps the low byte.
check "saying it was cancelled" status_is $((1602 % 256))
check "having installed nothing" test ! -e "$installed" -a -z "$(entries)"

finish
