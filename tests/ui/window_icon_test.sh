#!/usr/bin/env bash
# On a real X server the window hands the desktop its icon in each of its
# sizes, and reads them without loading any of the toolkit's image-format
# plugins (and the libraries they pull in) on the way to its first frame.
set -u
wakefin=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

sizes=$(xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c "
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR LD_DEBUG=files '$wakefin' 2>'$log' & pid=\$!
    for _ in \$(seq 100); do
        id=\$(xwininfo -root -tree 2>/dev/null | grep '\"Wakefin [0-9]' | head -n 1 | awk '{print \$1}')
        if [ -n \"\$id\" ] && xprop -id \$id _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; then
            xprop -id \$id _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr -dc '0-9x \n'
            break
        fi
        sleep 0.1
    done
    kill \$pid" 2>/dev/null | tr -d ' ' | sort -n | paste -sd' ')

failures=0
if [ "$sizes" = "16x16 32x32 64x64" ]; then
    echo "ok   icon sizes: $sizes"
else
    echo "FAIL icon sizes: '${sizes:-none seen}', expected '16x16 32x32 64x64'"
    failures=1
fi
plugins=$(grep -oE 'file=[^ ]*/imageformats/[^ ]*' "$log" | sort -u)
if [ -z "$plugins" ] && grep -q 'file=' "$log"; then
    echo "ok   no image-format plugin loaded"
else
    echo "FAIL image-format plugins loaded: ${plugins:-(no loader trace at all)}"
    failures=1
fi
exit $failures
