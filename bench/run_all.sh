#!/usr/bin/env bash
# Builds the benchmarks (Release, no sanitizers) and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-3}
benches=(model/bench_undo_snapshots model/bench_document_reads model/bench_drawing_counts files/bench_files
    formats/bench_project_files formats/bench_remap_copy_data formats/bench_outside_files paint/bench_paint_stroke
    timetable/bench_time_table_view timetable/bench_grid_clipboard output/bench_conte_movie output/bench_page_image
    app/bench_startup)
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASK_BUILD_TESTS=OFF -DVASK_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$jobs" --target "${benches[@]##*/}"
export QT_QPA_PLATFORM=offscreen
for bench in "${benches[@]}"; do
    echo
    echo "=== ${bench##*/}"
    if [ "$bench" = app/bench_startup ] && command -v xvfb-run >/dev/null; then
        # Windows painted on a real (virtual) X server, both programs alike.
        env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1600x1200x24" "build/bench/bench/$bench"
    else
        "build/bench/bench/$bench"
    fi
done
