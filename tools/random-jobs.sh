#!/usr/bin/env bash
# Runs the random whole-job test on the sanitized build for as many minutes as asked (default 30),
# seed after seed from FIRST_SEED (default 1000), STEPS steps each (default 20). A failure prints
# its seed and steps; LUMO_JOB_SEEDS=<seed> LUMO_JOB_STEPS=<steps> with this script replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
# A fresh clone: set up and configure as tools/test.sh does.
if [ ! -f build/test/build.ninja ]; then
    bash tools/setup-debian.sh
    cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DVASK_SANITIZE=ON \
        -DVASK_BUILD_TESTS=ON
fi
cmake --build build/test --target tests_jobs GavoDigitalTimeSheet
# The sanitizer splits its options at spaces and colons: the path is quoted, with a mark it does not hold.
quote='"'
[[ $PWD == *'"'* ]] && quote="'"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/runtime" "$home/tmp"
chmod 700 "$home/runtime"
if [ -z "${LUMO_JOB_SEEDS:-}" ]; then
    export LUMO_JOB_MINUTES="$minutes" LUMO_JOB_FIRST_SEED="${FIRST_SEED:-1000}"
fi
export LUMO_JOB_STEPS="${LUMO_JOB_STEPS:-${STEPS:-20}}"
# Qt Test ends a test function after five minutes unless told otherwise; the run takes as long as asked.
export QTEST_FUNCTION_TIMEOUT=$(((minutes + 5) * 60000))
HOME="$home" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" FONTCONFIG_FILE="$PWD/tests/fonts.conf" \
    LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    LSAN_OPTIONS="suppressions=$quote$PWD/tests/lsan.supp$quote:print_suppressions=0" \
    xvfb-run -a -s "-screen 0 1920x1080x24" build/test/tests/app/jobs/tests_jobs tst_job_random seededSteps
