#!/usr/bin/env bash
# The about window as Windows runs it: Wine's X11 driver on an X server with
# no window manager, so that Wine activates windows itself, and real pointer
# moves and clicks. The system takes the focus from the open about window
# before the click arrives (here as soon as the pointer crosses into the
# calculator: an X server without a window manager gives the keyboard to the
# window under the pointer); the click must still reach nothing: Calculate
# behind it does not calculate, Exit does not quit.
set -u
exe=$1
wine_run=$2
scratch=$(mktemp -d)
source "$(dirname "$0")/../support/checks.sh"

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
export WAKEFIN_WINE_DISPLAY=1 WAKEFIN_WINEPREFIX="${TMPDIR:-/tmp}/wakefin-wine-x11-$(id -u)"
cleanup() {
    "$wine_run" --stop >/dev/null 2>&1
    kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
"$wine_run" --boot >/dev/null 2>&1

"$wine_run" "$exe" >/dev/null 2>&1 &
program=$!
window=$(timeout 120 xdotool search --sync --name '^Wakefin [0-9]' | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL the calculator's window never showed"
    exit 1
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# Wine draws the window without a frame of its own here: the client area
# starts inside the two-pixel sunken edge.
client_x=$((X + 2))
client_y=$((Y + 2))
click() { # a point of the client area
    xdotool mousemove $((client_x + $1)) $((client_y + $2)) && sleep 0.5 && xdotool click 1
}

# The plot frame's pixels, from a dump of the screen.
plot_frame() {
    xwd -root -silent | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
header = struct.unpack(">25I", data[:100])
size, bits, stride, colors = header[0], header[11], header[12], header[19]
pixels = data[size + 12 * colors:]
x, y, w, h = (int(v) for v in sys.argv[1:5])
step = bits // 8
sys.stdout.buffer.write(b"".join(
    pixels[(y + r) * stride + x * step:(y + r) * stride + (x + w) * step] for r in range(h)))
' $((client_x + 219)) $((client_y + 15)) 189 178 | md5sum
}
# Opened with the pointer in the middle of the calculator (keys go to the
# window under the pointer), where the about picture then lies: the hand then
# comes from the picture to the button, and crossing into the calculator
# gives it the focus at once.
open_about() {
    xdotool mousemove $((client_x + 210)) $((client_y + 168))
    sleep 0.5
    xdotool key alt+space && sleep 1 && xdotool key a
    timeout 20 xdotool search --sync --onlyvisible --name '^Pollwick About Box$' >/dev/null &&
        sleep 1
}

about_open() { xdotool search --onlyvisible --name '^Pollwick About Box$' >/dev/null; }
# One click at a point, then until the about window is gone: Wine, which
# activates windows itself here, takes a moment to close it.
click_and_wait_until_closed() {
    click "$@"
    for _ in $(seq 50); do
        about_open || return 0
        sleep 0.2
    done
    return 1
}

before=$(plot_frame)
check "the about window opens from the window menu" open_about
check "a click on Calculate behind it closes it" click_and_wait_until_closed 170 312
check "and calculates nothing: the plot frame still shows the prompt" test "$(plot_frame)" = "$before"

check "the about window opens again" open_about
check "a click on Exit behind it closes it" click_and_wait_until_closed 250 312
sleep 1
check "and quits nothing: the program runs on" kill -0 "$program"

# The next click is the user's own.
click 250 312
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
check "the next click on Exit ends the program" bash -c "! kill -0 $program 2>/dev/null"

finish
