#!/usr/bin/env bash
# scripts/setup for a user without sudo and with packages missing: it
# installs nothing and names the command that installs them as root, the
# set-up alone, so that the build itself stays the user's. Run as an
# ordinary user (as nobody when the suite runs as root), with a package
# query that finds nothing installed and no sudo on the path.
#   setup_without_sudo_test.sh SOURCE_DIR
set -u
setup=$(realpath "$1/scripts/setup")
source "$(dirname "$0")/../support/checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/bin"
for tool in bash grep id realpath dirname; do ln -s "$(command -v $tool)" "$scratch/bin/$tool"; done
printf '#!/bin/sh\necho "unknown ok not-installed"\n' >"$scratch/bin/dpkg-query"
chmod 755 "$scratch/bin" "$scratch/bin/dpkg-query"
as=()
if [ "$(id -u)" -eq 0 ]; then
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

status=0
"${as[@]}" env -i PATH="$scratch/bin" bash "$setup" windows >"$scratch/out" 2>&1 || status=$?
cat "$scratch/out"
check "it stops, having installed nothing" test "$status" -eq 1
check "it names the set-up alone as the command to run as root" \
    grep -qxF "    su -c 'bash $setup windows'" "$scratch/out"
check "and no build as root" bash -c "! grep -qi 'run this script as root' '$scratch/out'"
finish
