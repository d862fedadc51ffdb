#!/bin/sh
# Runs a test command (the arguments after the first) in an empty home folder (the first
# argument), cleared before the run so that a crashed run leaves nothing for the next.
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/tmp"
# The runtime folder holds the program's sockets, whose address takes at most 107 bytes: it is a
# short folder of the run's own under /tmp, wherever the build tree lies, and goes when the run
# ends. mktemp makes it the user's alone, which Qt asks of a runtime folder.
runtime=$(mktemp -d /tmp/lumo-test.XXXXXX)
trap 'rm -rf "$runtime"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
XDG_RUNTIME_DIR=$runtime
export XDG_RUNTIME_DIR
# xvfb-run hands the X server its authority file unquoted, from under TMPDIR unless told otherwise:
# in the runtime folder its path has no space.
if [ "${1##*/}" = xvfb-run ]; then
    xvfb_run=$1
    shift
    set -- "$xvfb_run" --auth-file="$runtime/Xauthority" "$@"
fi
"$@"
