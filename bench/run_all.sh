#!/usr/bin/env bash
# Builds the benchmarks (Release, no sanitizers) and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-3}
benches=(model/bench_undo_snapshots model/bench_document_reads files/bench_files formats/bench_project_files
    formats/bench_remap_copy_data formats/bench_outside_files)
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASK_BUILD_TESTS=OFF -DVASK_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$jobs" --target "${benches[@]##*/}"
export QT_QPA_PLATFORM=offscreen
for bench in "${benches[@]}"; do
    echo
    echo "=== ${bench##*/}"
    "build/bench/bench/$bench"
done
