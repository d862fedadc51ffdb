#!/usr/bin/env bash
# Builds the benchmarks (Release, no sanitizers), runs every one of them and ends with a summary
# of every figure beside its bound from the same run, its ratio, its target and ok or MISSED.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-3}
benches=(model/bench_undo_snapshots model/bench_document_reads model/bench_drawing_counts files/bench_files
    formats/bench_project_files formats/bench_remap_copy_data formats/bench_outside_files paint/bench_paint_stroke
    paint/bench_memo_placement
    timetable/bench_time_table_view timetable/bench_grid_clipboard timetable/bench_typing_counts output/bench_conte_movie
    output/bench_page_image
    app/bench_startup app/bench_key_to_pixels)
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASK_BUILD_TESTS=OFF -DVASK_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$jobs" --target "${benches[@]##*/}"
export QT_QPA_PLATFORM=offscreen
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
failed=()
for bench in "${benches[@]}"; do
    echo
    echo "=== ${bench##*/}"
    status=0
    if [ "$bench" = app/bench_startup ] && command -v xvfb-run >/dev/null; then
        # Windows painted on a real (virtual) X server, both programs alike.
        env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1600x1200x24" "build/bench/bench/$bench" | tee -a "$figures" ||
            status=$?
    elif [ "$bench" = app/bench_key_to_pixels ] && command -v xvfb-run >/dev/null; then
        # The program's window and the bare table's side by side on the virtual screen.
        env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 3840x1200x24" "build/bench/bench/$bench" | tee -a "$figures" ||
            status=$?
    else
        "build/bench/bench/$bench" | tee -a "$figures" || status=$?
    fi
    [ "$status" -eq 0 ] || failed+=("${bench##*/} (exit $status)")
done

echo
echo "=== summary (every bound measured in the same run)"
grep '^FIGURE|' "$figures" | awk -F'|' '
    BEGIN { printf "%-52s %14s   %-34s %14s %8s   %-22s %s\n", "figure", "value", "bound", "bound value", "ratio", "target", "result" }
    {
        ratio = ($6 > 0) ? sprintf("%.2fx", $3 / $6) : "-"
        printf "%-52s %10.2f %-3s   %-34s %10.2f %-3s %8s   %-22s %s\n", $2, $3, $4, $5, $6, $4, ratio, $7, $8
        if ($8 != "ok") missed++
    }
    END { printf "\n%d figures, %d MISSED\n", NR, missed }'
for bench in "${failed[@]}"; do
    echo "FAILED: $bench"
done
