#!/usr/bin/env bash
# scripts/setup for a user without sudo and with packages missing: it
# installs nothing and names the command that installs them as root, the
# set-up alone, so that the build itself stays the user's. Run with a path
# of the test's own: an ordinary user's id, a package query that finds
# nothing installed, and no sudo.
#   setup_without_sudo_test.sh SOURCE_DIR
set -u
setup=$(realpath "$1/scripts/setup")
source "$(dirname "$0")/../support/checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in bash grep realpath dirname; do ln -s "$(command -v $tool)" "$scratch/bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$scratch/bin/id"
printf '#!/bin/sh\necho "unknown ok not-installed"\n' >"$scratch/bin/dpkg-query"
chmod +x "$scratch/bin/id" "$scratch/bin/dpkg-query"

status=0
env -i PATH="$scratch/bin" "$scratch/bin/bash" "$setup" windows >"$scratch/out" 2>&1 || status=$?
cat "$scratch/out"
check "it stops, having installed nothing" test "$status" -eq 1
check "it names the set-up alone as the command to run as root" \
    grep -qxF "    su -c 'bash $setup windows'" "$scratch/out"
check "and no build as root" bash -c "! grep -qi 'run this script as root' '$scratch/out'"
finish
