#!/usr/bin/env bash
# Sets up a fresh Debian machine (as root), builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
jobs=${JOBS:-$(nproc)}
# clang compiles the sanitized tree in about two thirds of gcc's time; the fuzz targets use it too.
# A tree configured before with another compiler starts afresh: CMake would drop the cache itself
# and, with it, the options below.
if [ -f build/test/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' build/test/CMakeCache.txt; then
    rm -rf build/test/CMakeCache.txt build/test/CMakeFiles
fi
cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DVASK_SANITIZE=ON \
    -DVASK_BUILD_TESTS=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"
# A short run of every fuzz target, so that a reader that now crashes, hangs or leaks is caught at once.
FUZZ_SEED=${FUZZ_SEED:-1} bash tools/fuzz.sh all "${FUZZ_SECONDS:-20}"
