#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of ours is not laid out as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
mapfile -t files < <(find . \( -path './build*' -o -path './.*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
"$format" --dry-run -Werror "${files[@]}"
