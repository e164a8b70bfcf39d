#!/usr/bin/env bash
# The desktop's text size on X11 (Xft.dpi in the X resources, what a desktop's
# large-text setting writes): the whole window scales with it, as at a
# screen scale; at 96 it keeps its own size.
set -u
wakefin=$1
failures=0

window_size() { # the size of the program's top-level window, once it is up
    local line
    for _ in $(seq 100); do
        line=$(xwininfo -root -tree 2>/dev/null | grep '"Wakefin [0-9]' | head -n 1)
        if [ -n "$line" ]; then
            grep -oE '[0-9]+x[0-9]+\+' <<<"$line" | head -n 1 | tr -d +
            return
        fi
        sleep 0.1
    done
}

for case in "96 419x335" "120 524x419" "144 629x503" "192 838x670"; do
    read -r dpi expected <<<"$case"
    size=$(xvfb-run -a -s "-noreset -screen 0 1600x1200x24" bash -c "
        echo 'Xft.dpi: $dpi' | xrdb -nocpp -load -
        env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR '$wakefin' 2>/dev/null & pid=\$!
        $(declare -f window_size)
        window_size
        kill \$pid" 2>/dev/null)
    if [ "$size" = "$expected" ]; then
        echo "ok   Xft.dpi $dpi: $size"
    else
        echo "FAIL Xft.dpi $dpi: window ${size:-not seen}, expected $expected"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
