#!/usr/bin/env bash
# Runs orca_speech_test.py: the real screen reader, Orca, in a session of its
# own on a virtual display, with what it says written to a file. Speech
# Dispatcher runs with its generic module only, set up to write each text it
# is given as a line of that file; sound goes to libao's null device.
#   orca_speech_test.sh WAKEFIN TEST_SCRIPT
set -u
wakefin=$1
script=$2
if [ -z "${IN_SESSION:-}" ]; then
    IN_SESSION=1 timeout 150 xvfb-run -a -s "-screen 0 1024x768x24" \
        dbus-run-session -- bash "$0" "$@" 2>&1 |
        grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated'
    exit "${PIPESTATUS[0]}"
fi
for tool in orca speech-dispatcher xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL $tool is not installed (scripts/setup installs it)"
        exit 1
    fi
done
# Everything of the session's own under one folder: the runtime folder (the
# buses' and Speech Dispatcher's sockets), a home for Orca's and libao's
# settings, the speech.
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME" "$work/speechd/modules"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    [ -n "${KEEP_SPEECH:-}" ] && cp "$work/speech.txt" "$KEEP_SPEECH"
    rm -rf "$work"
}
trap cleanup EXIT

speech=$work/speech.txt
: >"$speech"
echo "default_driver=null" >"$HOME/.libao"
cat >"$work/speechd/speechd.conf" <<EOF
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
LanguageDefaultModule "en" "generic"
AudioOutputMethod "libao"
EOF
# The module puts the text in single quotes itself, its own quotes escaped.
# One line per text: no splitting at punctuation or length.
cat >"$work/speechd/modules/generic.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $speech"
GenericMaxChunkLength 100000
GenericDelimiters ""
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "capture"
EOF

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# The accessibility bus and its registry up before Orca asks for them.
for _ in $(seq 100); do
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$address" ] && dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
    sleep 0.1
done
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --module-dir /usr/lib/speech-dispatcher-modules --log-dir "$work/speechd" \
    >"$work/speechd.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.1
done
# Orca itself, started as its launcher starts it but without the launcher's
# hunt for other Orcas: the launcher ends (or, without --replace, refuses to
# run beside) every Orca of the same user, in any session, so two suites run
# side by side by one user would stop each other's reader.
/usr/bin/python3 -c '
import sys
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
' "$work/orca" >"$work/orca.out" 2>&1 &
pids+=($!)

# A stand-in for the desktop's viewer, which F1 asks to open the manual:
# it notes each request.
mkdir -p "$work/bin"
: >"$work/viewer.log"
printf '#!/bin/sh\necho "$*" >> %s\n' "$work/viewer.log" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

PATH=$work/bin:$PATH SPEECH_FILE=$speech VIEWER_LOG=$work/viewer.log WAKEFIN=$wakefin \
    /usr/bin/python3 "$script"
status=$?
if [ $status -ne 0 ]; then
    echo "--- what Orca said"
    cat "$speech"
    echo "--- Orca's own output"
    tail -20 "$work/orca.out"
fi
exit $status
