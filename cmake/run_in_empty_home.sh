#!/bin/sh
# Runs a test command (the arguments after the first) in an empty home folder (the first
# argument), cleared before the run so that a crashed run leaves nothing for the next.
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/runtime" "$home/tmp"
# Qt accepts a runtime folder only when it is the user's alone.
chmod 700 "$home/runtime"
exec "$@"
