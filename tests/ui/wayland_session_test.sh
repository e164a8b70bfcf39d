#!/usr/bin/env bash
# The window in a Wayland session, as on a GNOME desktop: a Weston
# compositor at scale 1 and 2, then GNOME's own, mutter, each nested in a
# virtual X display, which carries the pointer and the keys to it; the
# program started as a desktop starts it, with no platform named. Keys and
# clicks go through the compositor; the pictures are read from what it
# shows, after every key typed into the form.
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

# What the compositor shows: the X window it draws into (one GL-drawn
# window reads wrongly through the root), whose corner is the screen's.
shown() { xwd -id "$output" -silent; }
screen() { shown | python3 "$pixels" "$@"; }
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
# Weston as a desktop runs it, less the on-screen keyboard it shows over
# every window whose text field has the focus, in any toolkit.
cat >"$scratch/weston.ini" <<'INI'
[core]
idle-time=0
[input-method]
path=
INI
plot_background_shown() { [ "$(screen count d8e8ff)" -gt $((150 * 150 * scale * scale)) ]; }

# The form as the user sees it, in window pixels from the content's corner:
# the seven fields, 60 × 23 at x 104, each 19 dialog units below the last;
# the plot frame's inside, the prompt's ground, begins at (221, 17).
field_y() { echo $((((7 + 19 * $1) * 13 + 4) / 8)); }
fields="Target bearing
Target distance
Target heading
Target speed
Weapon speed
Lead distance
Enable range"
# Fusion's colours here: a focused field's frame, and selected text's ground.
focus_ring=26709e
selection=308cc6
# "GLYPHS SELECTED FOCUSED" for field N: how many characters it shows (a
# mark at least three columns wide; the caret is one), and how many of its
# pixels show a selection and a focus ring.
field_looks() {
    local x=$((content_x + 104 * scale)) y=$((content_y + $(field_y "$1") * scale))
    screen look $x $y $((60 * scale)) $((23 * scale)) $((3 * scale)) $((2 * scale + 1)) \
        $selection $focus_ring
}
# Types VALUE into field N key by key, the field's text selected as Tab
# leaves it, and looks after every key: the characters typed so far show,
# unselected, in the focused field. Then Tab, and the focus ring and the
# selection have moved at once to field N + 1; the field left shows its
# value without either. Each look waits a second at most; every key is
# typed whatever a look found, and the first fault is told.
type_and_look() { # N VALUE
    local n=$1 value=$2 i glyphs sel ring next_sel next_ring fault=
    for ((i = 1; i <= ${#value}; i++)); do
        xdotool type "${value:i-1:1}"
        wait_for 5 eval 'read -r glyphs sel ring <<<"$(field_looks $n)";
            [ "$glyphs" = $i ] && [ "$sel" = 0 ] && [ "$ring" -gt 0 ]' ||
            : "${fault:=after '${value:0:i}' it shows $glyphs characters, $sel pixels selected, $ring of the focus ring}"
        # WAKEFIN_LOOKS=DIR keeps what the screen showed after each key, to look at.
        [ -z "${WAKEFIN_LOOKS:-}" ] || shown | python3 "$pixels" png "$WAKEFIN_LOOKS/$session-field$n-key$i.png"
    done
    if [ "$n" != 6 ]; then
        xdotool key Tab
        wait_for 5 eval 'read -r glyphs sel ring <<<"$(field_looks $n)";
            read -r _ next_sel next_ring <<<"$(field_looks $((n + 1)))";
            [ "$glyphs" = ${#value} ] && [ "$sel" = 0 ] && [ "$ring" = 0 ] &&
            [ "$next_sel" -gt 0 ] && [ "$next_ring" -gt 0 ]' ||
            : "${fault:=after Tab it shows $glyphs characters, $sel pixels selected, $ring of a focus ring; the next field $next_sel selected, $next_ring of a focus ring}"
    fi
    [ -z "$fault" ] || { echo "$fault"; return 1; }
}

for session in ${SESSIONS:-weston-1 weston-2 mutter}; do
    scale=${session#weston-}
    [ "$session" = mutter ] && scale=1
    suffix=$([ $scale = 2 ] && echo @2x)
    echo "--- $session"
    socket=wakefin-$session
    if [ "$session" = mutter ]; then
        # Nested in the X display, 800 × 600, on a session bus of its own,
        # which ends with it.
        dbus-run-session -- bash -c 'mutter --nested --wayland --no-x11 --wayland-display="$1" &
            echo $! >"$2"; wait' - $socket "$scratch/mutter.pid" \
            >"$scratch/compositor-$session.log" 2>&1 &
        session_bus=$!
        wait_for 50 test -s "$scratch/mutter.pid"
        compositor=$(cat "$scratch/mutter.pid")
    else
        weston --backend=x11-backend.so --use-pixman --config="$scratch/weston.ini" \
            --socket=$socket --scale=$scale --width=800 --height=600 --idle-time=0 \
            >"$scratch/compositor-$session.log" 2>&1 &
        compositor=$!
        session_bus=$compositor
    fi
    wait_for 100 test -S "$XDG_RUNTIME_DIR/$socket"
    output=
    wait_for 50 eval 'output=$(xwininfo -root -children | awk "/^ *0x/ {print \$1; exit}");
        [ -n "$output" ]'
    # The desktop's session: Wayland, with XWayland's display beside it.
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
        XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket LANG=C.UTF-8 \
        PATH="$scratch/viewer:$PATH" VIEWED="$scratch/viewed-$session" \
        "$prefix/bin/wakefin" 2>"$scratch/stderr-$session" &
    program=$!
    check "the window shows in the compositor" wait_for 150 plot_background_shown
    check "on Wayland itself, not on the X display beside it" \
        test "$(xwininfo -root -children | grep -c '^ *0x')" = 1
    read -r content_x content_y _ <<<"$(screen box d8e8ff)"
    content_x=$((content_x - 221 * scale))
    content_y=$((content_y - 17 * scale))
    # The pointer rests at the top, out of the way (on Weston's panel).
    at $((400 * scale)) $((10 * scale))

    field=0
    for value in 0 5000 90 20 40 300 25; do
        check "$(sed -n $((field + 1))p <<<"$fields") shows each key typed, at once; Tab moves the focus and the selection" \
            type_and_look $field $value
        field=$((field + 1))
    done
    xdotool key alt+m Return
    sleep 1
    frame=$(screen find "$data/plot_with_lead$suffix.ppm")
    check "Enter draws the plot pixel for pixel as frozen" test -n "$frame"
    if [ $session = weston-1 ]; then
        xdotool key F1
        check "F1 hands the manual to the desktop's viewer" \
            wait_for 25 eval "head -n 1 '$scratch/viewed-$session' 2>/dev/null | grep -q 'share/wakefin/manual.html$'"
        check "which starts without the program's request to the toolkit" \
            test "$(sed -n 2p "$scratch/viewed-$session")" = 0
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
        # A drag on the bar moves the window with the pointer: 150 to the
        # right and 100 up or, from the screen's upper half (where mutter
        # would stop the bar at its top edge), down.
        vertical=$([ $frame_y -gt $((300 * scale)) ] && echo -1 || echo 1)
        at $((frame_x - 150 * scale)) $bar_middle
        xdotool mousedown 1 && sleep 0.3
        xdotool mousemove $((frame_x - 50 * scale)) $((bar_middle + vertical * 60 * scale)) && sleep 0.3
        xdotool mousemove $((frame_x)) $((bar_middle + vertical * 100 * scale)) && sleep 0.3
        xdotool mouseup 1 && sleep 0.5
        moved="$((frame_x + 150 * scale)) $((frame_y + vertical * 100 * scale))"
        check "a drag on the title bar moves the window with the pointer" \
            wait_for 10 eval 'test "$(screen find "$data/plot_with_lead$suffix.ppm")" = "$moved"'
        read -r frame_x frame_y <<<"$(screen find "$data/plot_with_lead$suffix.ppm" || echo "$frame")"
        bar_middle=$((frame_y - 30 * scale))
        at $((400 * scale)) $((10 * scale))
        if [ $session = mutter ]; then
            # GNOME's own keyboard move: Alt+F7, then the arrows (10 pixels
            # each) and Enter. It puts the pointer in the window's middle.
            xdotool key alt+F7 && sleep 0.5
            xdotool key --delay 100 Right Right Right Down Return && sleep 0.5
            at $((400 * scale)) $((10 * scale))
            moved="$((frame_x + 30)) $((frame_y + 10))"
            check "mutter's Alt+F7 and the arrow keys move the window" \
                wait_for 10 eval 'place=$(screen find "$data/plot_with_lead$suffix.ppm");
                    echo "from $frame_x $frame_y to $place"; test "$place" = "$moved"'
            read -r frame_x frame_y <<<"$(screen find "$data/plot_with_lead$suffix.ppm" || echo "$frame")"
            bar_middle=$((frame_y - 30 * scale))
        fi
    fi
    # The about window from the window menu: its picture's sea, which no
    # text covers, shows, centred over the calculator: the picture (320 ×
    # 200) 50 right of the window's outline and 82 below it (421 × 364).
    if [ -n "$frame" ]; then
        content_x=$((frame_x - 219 * scale))
        content_y=$((frame_y - 15 * scale))
    fi
    xdotool key shift+F10 && sleep 1
    # The menu opens at the content's corner, an item every 21 rows, its
    # text from 19 columns in: Move's text shows greyed (no black in it), as
    # a compositor moves no window from a menu; About's shows black.
    black_in_item() { # ITEM_MIDDLE_ROW
        screen look $((content_x + 19 * scale)) $((content_y + ($1 - 7) * scale)) \
            $((90 * scale)) $((14 * scale)) 0 1 000000 | cut -d' ' -f2
    }
    check "in the window menu Move is greyed, About... is not" \
        eval 'move=$(black_in_item 30); about=$(black_in_item 116);
            echo "black pixels: Move $move, About $about"; [ "$move" = 0 ] && [ "$about" -gt 0 ]'
    xdotool key a
    rows=$([ $scale = 2 ] && echo "312 20" || echo "156 10")
    check "Shift+F10 opens the window menu, and About... the about window" \
        wait_for 25 eval "screen find '$res/bitmap_134$suffix.bmp' $rows >/dev/null"
    if [ -n "$frame" ]; then
        centred="$((frame_x - 220 * scale + 50 * scale)) $((frame_y - 43 * scale + 82 * scale))"
        check "the about window opens centred over the calculator" \
            test "$(screen find "$res/bitmap_134$suffix.bmp" $rows)" = "$centred"
    fi
    xdotool key Escape
    check "Escape closes the about window" \
        wait_for 25 eval "! screen find '$res/bitmap_134$suffix.bmp' $rows >/dev/null"
    ended() { ! kill -0 $program 2>/dev/null; }
    took() { echo "     (it ended $((($(date +%s%N) - started) / 1000000)) ms after)"; }
    if [ -n "$frame" ]; then
        # The calculator ends: under Weston at scale 1 by Alt+F4 (which
        # Weston leaves to the program) the moment the about window has
        # gone, at scale 2 by the title bar's close button, under mutter by
        # Close in the window menu a right-click on the bar opens.
        started=$(date +%s%N)
        case $session in
        weston-1)
            xdotool key alt+F4
            check "Alt+F4 ends the calculator, as the window menu says" wait_for 25 ended
            ;;
        weston-2)
            at $((frame_x + 185 * scale)) $bar_middle
            started=$(date +%s%N)
            xdotool click 1
            check "the title bar's close button ends the calculator" wait_for 25 ended
            ;;
        mutter)
            at $((frame_x - 150 * scale)) $bar_middle
            xdotool click 3 && sleep 1 && started=$(date +%s%N) && xdotool key c
            check "a right-click on the title bar opens the window menu, whose Close ends it" \
                wait_for 25 ended
            ;;
        esac
        ended && took
    fi
    check "the toolkit has nothing to warn about" test ! -s "$scratch/stderr-$session"
    [ -s "$scratch/stderr-$session" ] && sed 's/^/     /' "$scratch/stderr-$session"
    # A program still running (a check above failed) goes too: left behind,
    # it would hold the run's output open.
    kill $program $compositor 2>/dev/null
    wait $session_bus 2>/dev/null
    compositor=
    program=
done
finish
