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
# The program as installed, with its manual beside it; the desktop's viewer
# is one of the test's own, which writes down what it was asked to open and
# whether the toolkit's title-bar request reached it.
prefix="$scratch/prefix"
mkdir -p "$prefix/bin" "$prefix/share/wakefin" "$scratch/viewer"
cp "$wakefin" "$prefix/bin/wakefin"
cp "$res/../docs/manual.html" "$prefix/share/wakefin/manual.html"
cat >"$scratch/viewer/xdg-open" <<'VIEWER'
#!/bin/sh
{ echo "$1"; env | grep -c '^QT_WAYLAND_DISABLE_WINDOWDECORATION='; } >"$VIEWED.part"
mv "$VIEWED.part" "$VIEWED"
VIEWER
chmod +x "$scratch/viewer/xdg-open"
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
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
        XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket LANG=C.UTF-8 \
        PATH="$scratch/viewer:$PATH" VIEWED="$scratch/viewed-$scale" \
        "$prefix/bin/wakefin" 2>"$scratch/stderr-$scale" &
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
    if [ $scale = 1 ]; then
        xdotool key F1
        check "F1 hands the manual to the desktop's viewer" \
            wait_for 25 eval "head -n 1 '$scratch/viewed-$scale' 2>/dev/null | grep -q 'share/wakefin/manual.html$'"
        check "which starts without the program's request to the toolkit" \
            test "$(sed -n 2p "$scratch/viewed-$scale")" = 0
    fi
    if [ -n "$frame" ]; then
        # The title bar is the program's own: in window pixels the window's
        # outline is 220 left of the plot's frame and 43 above it, the bar
        # the 27 rows below the outline, as wide as the window (419), its
        # close button 185 right of the plot's frame, its minimise button 24
        # left of that.
        read -r frame_x frame_y <<<"$frame"
        bar_right=$((frame_x + 199 * scale))
        bar_middle=$((frame_y - 30 * scale))
        check "the title bar has two buttons at its end, minimise and close: no maximise" \
            test "$(screen marks $((bar_right - 100 * scale)) $((frame_y - 40 * scale)) \
                $((100 * scale)) $((23 * scale)))" = 2
        # A drag on the bar moves the window with the pointer.
        at $((frame_x - 150 * scale)) $bar_middle
        xdotool mousedown 1 && sleep 0.3
        xdotool mousemove $((frame_x - 50 * scale)) $((bar_middle - 60 * scale)) && sleep 0.3
        xdotool mousemove $((frame_x)) $((bar_middle - 100 * scale)) && sleep 0.3
        xdotool mouseup 1 && sleep 0.5
        moved="$((frame_x + 150 * scale)) $((frame_y - 100 * scale))"
        check "a drag on the title bar moves the window with the pointer" \
            wait_for 10 eval 'test "$(screen find "$data/plot_with_lead$suffix.ppm")" = "$moved"'
        read -r frame_x frame_y <<<"$moved"
        bar_middle=$((frame_y - 30 * scale))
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
    ended() { ! kill -0 $program 2>/dev/null; }
    if [ -n "${frame:-}" ]; then
        # The calculator ends from its title bar: at scale 1 by the close
        # button, at scale 2 by Close in the window menu a right-click on
        # the bar opens.
        if [ $scale = 1 ]; then
            at $((frame_x + 185 * scale)) $bar_middle
            xdotool click 1
            check "the title bar's close button ends the calculator" wait_for 25 ended
        else
            at $((frame_x - 150 * scale)) $bar_middle
            xdotool click 3 && sleep 1 && xdotool key c
            check "a right-click on the title bar opens the window menu, whose Close ends it" \
                wait_for 25 ended
        fi
    fi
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
