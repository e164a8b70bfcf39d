#!/usr/bin/env bash
# Runs screen_reader_test.py against the program on a virtual display, with
# a private session bus and the desktop's accessibility bus on it.
#   screen_reader_test.sh WAKEFIN TEST_SCRIPT
set -u
wakefin=$1
script=$2
if [ -z "${IN_SESSION:-}" ]; then
        IN_SESSION=1 timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
        dbus-run-session -- bash "$0" "$@" 2>&1 | grep -v 'Failed to set fd limit'
    exit "${PIPESTATUS[0]}"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 "$wakefin" >/dev/null 2>&1 &
program=$!
/usr/bin/python3 "$script"
status=$?
kill "$program" "$launcher" 2>/dev/null
exit $status
