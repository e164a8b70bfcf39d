#!/usr/bin/env bash
# The program run where the build made it, as scripts/run starts it: F1
# hands the desktop's viewer the manual the build put beside it, the same
# as the one in the source tree. The viewer is one of the test's own, which
# writes down what it was asked to open; keys go through a real X server.
#   build_tree_manual_test.sh WAKEFIN SOURCE_MANUAL
set -u
wakefin=$1
source_manual=$2
source "$(dirname "$0")/../support/checks.sh"

scratch=$(mktemp -d)
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
program=
trap 'kill $program $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT

mkdir "$scratch/viewer"
cat >"$scratch/viewer/xdg-open" <<'VIEWER'
#!/bin/sh
echo "$1" >"$VIEWED.part" && mv "$VIEWED.part" "$VIEWED"
VIEWER
chmod +x "$scratch/viewer/xdg-open"
wait_for() { # tries, command...
    local tries=$1
    shift
    for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
    return 1
}

env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR PATH="$scratch/viewer:$PATH" VIEWED="$scratch/viewed" \
    "$wakefin" &
program=$!
window=
find_window() { window=$(xdotool search --name '^Wakefin [0-9]' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
check "the window opens" wait_for 100 find_window
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
xdotool key F1
check "F1 hands a manual to the desktop's viewer" wait_for 50 test -s "$scratch/viewed"
viewed=$(cat "$scratch/viewed" 2>/dev/null)
viewed=${viewed#file://}
check "the one beside the program in its build tree" \
    test "$viewed" = "$(dirname "$(realpath "$wakefin")")/manual.html"
check "the same as the source tree's manual" cmp "$viewed" "$source_manual"
finish
