#!/usr/bin/env bash
# Sets up a fresh Debian machine (as root), builds the application (Release) and starts it on the
# user's desktop. Arguments go to the program (a .lumo or .xdts file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
jobs=${JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASK_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$jobs" --target GavoDigitalTimeSheet
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop to show the window on (DISPLAY is not set); built build/release/app/GavoDigitalTimeSheet" >&2
    exit 1
fi
exec build/release/app/GavoDigitalTimeSheet "$@"
