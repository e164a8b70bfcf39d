#!/usr/bin/env bash
# The window in a Wayland session, as on a GNOME desktop: a Weston
# compositor (nested in a virtual X display, which carries the pointer and
# the keys to it) at scale 1 and 2, the program started as a desktop starts
# it, with no platform named. Keys and clicks go through the compositor; the
# pictures are read from what it shows.
#   wayland_session_test.sh WAKEFIN TEST_DATA RES
set -u
wakefin=$1
data=$2
res=$3
here=$(dirname "$0")
pixels="$here/screen_pixels.py"
source "$here/../support/checks.sh"
# Under LeakSanitizer, what the Wayland platform keeps to the end is not
# counted as the program's.
export LSAN_OPTIONS="suppressions=$(realpath "$here/wayland_leaks.supp"):print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1700x1300x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
compositor=
program=
cleanup() {
    kill $program $compositor 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

screen() { xwd -root -silent | python3 "$pixels" "$@"; }
# The compositor's pointer follows the X pointer's moves, so every move
# starts from the top-left corner; `at` takes the compositor's own pixels.
at() { xdotool mousemove 1 1 && sleep 0.2 && xdotool mousemove "$1" "$2" && sleep 0.5; }
wait_for() { # tries, command...
    local tries=$1
    shift
    for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
    return 1
}
plot_background_shown() { [ "$(screen count d8e8ff)" -gt $((150 * 150 * scale * scale)) ]; }

for scale in 1 2; do
    suffix=$([ $scale = 2 ] && echo @2x)
    echo "--- scale $scale"
    socket=wakefin-$scale
    weston --backend=x11-backend.so --use-pixman --no-config --socket=$socket --scale=$scale \
        --width=800 --height=600 --idle-time=0 \
        >"$scratch/weston-$scale.log" 2>&1 &
    compositor=$!
    wait_for 100 test -S "$XDG_RUNTIME_DIR/$socket"
    # The desktop's session: Wayland, with XWayland's display beside it.
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket \
        LANG=C.UTF-8 "$wakefin" 2>"$scratch/stderr-$scale" &
    program=$!
    check "the window shows in the compositor" wait_for 150 plot_background_shown
    check "on Wayland itself, not on the X display beside it" \
        test "$(xwininfo -root -children | grep -c '^ *0x')" = 1
    # The pointer rests on the panel, above every window and out of the way.
    at $((400 * scale)) $((10 * scale))

    xdotool type --delay 30 0
    for value in 5000 90 20 40 300 25; do
        xdotool key Tab && xdotool type --delay 30 $value
    done
    xdotool key alt+m Return
    sleep 1
    frame=$(screen find "$data/plot_with_lead$suffix.ppm")
    check "Enter draws the plot pixel for pixel as frozen" test -n "$frame"
    if [ -n "$frame" ]; then
        # The maximise button of the title bar the toolkit draws itself:
        # the window stays as it was, in its place.
        read -r frame_x frame_y <<<"$frame"
        at $((frame_x + 163 * scale)) $((frame_y - 31 * scale))
        xdotool click 1
        sleep 1.5
        check "the maximise button leaves the window as it was" \
            test "$(screen find "$data/plot_with_lead$suffix.ppm")" = "$frame"
        check "and the program running" kill -0 $program
        at $((400 * scale)) $((10 * scale))
    fi
    # The about window from the window menu: its picture's sea, which no
    # text covers, shows.
    xdotool key shift+F10 && sleep 1 && xdotool key a
    rows=$([ $scale = 2 ] && echo "312 20" || echo "156 10")
    check "Shift+F10 opens the window menu, and About... the about window" \
        wait_for 25 eval "screen find '$res/bitmap_134$suffix.bmp' $rows >/dev/null"
    xdotool key Escape
    check "Escape closes the about window" \
        wait_for 25 eval "! screen find '$res/bitmap_134$suffix.bmp' $rows >/dev/null"
    # Weston hands the keyboard back to the calculator a moment later, and
    # now and then not at all (seen at scale 1, one run in three or four):
    # Escape is pressed again until the calculator has it, and after a few
    # tries a click on the plot, which does nothing else, gives it the
    # keyboard as a user's would.
    escape_closes() { sleep 0.5 && xdotool key Escape && sleep 0.5 && ! kill -0 $program 2>/dev/null; }
    if ! wait_for 4 escape_closes && [ -n "${frame:-}" ]; then
        at $((frame_x + 40 * scale)) $((frame_y + 40 * scale))
        xdotool click 1
    fi
    check "and then the calculator" wait_for 6 escape_closes
    check "the toolkit has nothing to warn about" test ! -s "$scratch/stderr-$scale"
    [ -s "$scratch/stderr-$scale" ] && sed 's/^/     /' "$scratch/stderr-$scale"
    # A program still running (a check above failed) goes too: left behind,
    # it would hold the run's output open.
    kill $program $compositor 2>/dev/null
    wait $compositor 2>/dev/null
    compositor=
    program=
done
finish
