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
# A runtime folder of this session's own: the accessibility bus's socket
# lies there, and no other session's bus, nor one left behind, answers on it.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# The accessibility bus and its registry up before anyone asks for them:
# a program that asks first would start a second launcher, or find no
# registry to tell it who listens.
for _ in $(seq 100); do
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$address" ] && dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
    sleep 0.1
done
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 "$wakefin" >/dev/null 2>&1 &
program=$!
/usr/bin/python3 "$script"
status=$?
kill "$program" "$launcher" 2>/dev/null
exit $status
