#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, address and undefined sanitizers) into build/fuzz and runs
# one target, or every target, for the given number of seconds each:
#     bash tools/fuzz.sh all 600
#     bash tools/fuzz.sh fuzz_text_file 60
# New inputs go to build/fuzz/corpus/<target>/ (the committed seeds beside each source are only
# read); a target with a dictionary beside its seeds (<target>.dict, the keys and symbols its reader
# looks for) runs with it. A crash, hang, leak or sanitizer report leaves its input in build/fuzz/artifacts/<target>/
# and makes the command fail. Prints the executions of each target at the end. Targets run side by
# side, FUZZ_JOBS at a time (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
    echo "usage: $0 TARGET|all SECONDS" >&2
    exit 2
fi
which=$1
seconds=$2
jobs=${JOBS:-$(nproc)}
build=build/fuzz

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVASK_FUZZ=ON \
    -DVASK_BUILD_TESTS=OFF -DVASK_SANITIZE=OFF >/dev/null
if [ "$which" = all ]; then
    cmake --build "$build" -j "$jobs" --target fuzz_all
else
    cmake --build "$build" -j "$jobs" --target "$which"
fi

# A reader asked for an impossible amount of memory gets none, as it would outside the sanitizer.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1:allocator_may_return_null=1
# The savers under test sync every file: their scratch folder lives in memory when it can.
scratch_root=/dev/shm
[ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
TMPDIR=$(mktemp -d -p "$scratch_root" vask-fuzz.XXXXXX)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# The sanitizer splits its options at spaces and colons: the path is quoted, with a mark it does not hold.
quote='"'
[[ $PWD == *'"'* ]] && quote="'"
export LSAN_OPTIONS="suppressions=$quote$PWD/fuzz/lsan.supp$quote:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# A fixed seed (FUZZ_SEED) makes a short run repeat the same inputs, so a run in CI finds only
# what the same run found before it landed; leave it unset for real exploration.
seed_args=()
if [ -n "${FUZZ_SEED:-}" ]; then
    seed_args=(-seed="$FUZZ_SEED")
fi

# Targets run side by side, FUZZ_JOBS at a time (default: one per core); each is one process.
fuzz_jobs=${FUZZ_JOBS:-$(nproc)}

run_target() {
    local name=$1 binary=$2 seeds=$3
    local corpus=$build/corpus/$name
    local artifacts=$build/artifacts/$name
    local log=$build/logs/$name.log
    local result=$build/logs/$name.result
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    local dict_args=()
    if [ -f "${seeds%_corpus}.dict" ]; then
        dict_args=(-dict="${seeds%_corpus}.dict")
    fi
    local status=0
    "$binary" "${seed_args[@]}" "${dict_args[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        echo "$name: FAILED after ${runs:-?} executions (log $log, input in $artifacts/)" >"$result"
    else
        echo "$name: ${runs:-?} executions in $seconds s, no finding" >"$result"
    fi
}

names=()
while IFS=$'\t' read -r name binary seeds; do
    [ -n "$name" ] || continue
    if [ "$which" != all ] && [ "$which" != "$name" ]; then
        continue
    fi
    names+=("$name")
    rm -f "$build/logs/$name.result"
    while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do
        wait -n || true
    done
    echo "== $name: $seconds s"
    run_target "$name" "$binary" "$seeds" &
done <"$build/fuzz_targets.txt"
wait

if [ "${#names[@]}" -eq 0 ]; then
    echo "no fuzz target named $which" >&2
    exit 2
fi
failed=0
for name in "${names[@]}"; do
    result=$build/logs/$name.result
    if [ ! -s "$result" ] || grep -q FAILED "$result"; then
        failed=1
        tail -n 60 "$build/logs/$name.log"
    fi
done
for name in "${names[@]}"; do
    cat "$build/logs/$name.result" 2>/dev/null || echo "$name: no result"
done
exit "$failed"
