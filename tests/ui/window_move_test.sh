#!/usr/bin/env bash
# The window menu's Move from the keyboard, as a user without a mouse moves
# the window: Shift+F10, M, then the arrow keys move it, Enter leaves it
# there and Escape puts it back. On a real X server under two window
# managers: openbox, and GNOME's mutter on X11.
#   window_move_test.sh WAKEFIN
set -u
wakefin=$1
here=$(dirname "$0")
source "$here/../support/checks.sh"

scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
wm=
xvfb=
program=
cleanup() {
    kill $program $wm $xvfb 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
wait_for() { # tries, command...
    local tries=$1
    shift
    for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
    return 1
}
# The window's place on the screen, "x y".
place() { xdotool getwindowgeometry "$window" | awk '/Position/ {sub(",", " ", $2); print $2}'; }
# Shift+F10 opens the window menu at its first item; M is Move's letter.
move_by_keys() { # keys...
    xdotool key shift+F10 && sleep 0.7 && xdotool key m && sleep 0.7
    for key in "$@"; do xdotool key "$key" && sleep 0.1; done
    sleep 0.5
}

for manager in openbox mutter; do
    echo "--- $manager"
    rm -f "$scratch/display"
    exec 3>"$scratch/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    wait_for 50 test -s "$scratch/display"
    export DISPLAY=":$(cat "$scratch/display")"
    if [ $manager = openbox ]; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
    else
        # On a session bus of its own, which ends with it.
        dbus-run-session -- bash -c 'mutter --x11 --replace >/dev/null 2>&1 & echo $! >"$1"; wait' \
            - "$scratch/mutter.pid" 2>/dev/null &
        wait_for 50 test -s "$scratch/mutter.pid"
        wm=$(cat "$scratch/mutter.pid")
    fi
    wait_for 50 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR LANG=C.UTF-8 "$wakefin" \
        2>"$scratch/stderr" &
    program=$!
    window=
    wait_for 100 eval 'window=$(xdotool search --onlyvisible --name "^Wakefin [0-9]" | head -n 1);
        [ -n "$window" ]'
    sleep 1
    read -r x y <<<"$(place)"
    move_by_keys Right Right Right Down Down Return
    read -r moved_x moved_y <<<"$(place)"
    check "Move, three times Right, twice Down and Enter move the window right and down" \
        test "$moved_x" -gt "$x" -a "$moved_y" -gt "$y"
    move_by_keys Left Up Escape
    check "Move, Left, Up and Escape leave it where it was" test "$(place)" = "$moved_x $moved_y"
    check "the toolkit has nothing to warn about" test ! -s "$scratch/stderr"
    [ -s "$scratch/stderr" ] && sed 's/^/     /' "$scratch/stderr"
    kill $program $wm 2>/dev/null
    sleep 0.5
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
    program=
    wm=
    xvfb=
done
finish
