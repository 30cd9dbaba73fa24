#!/usr/bin/env bash
# Installs what the build needs, builds Keyhole and runs every test. Extra arguments go to ctest
# (for example: tools/test.sh -R Script). BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
build="${BUILD_DIR:-build}"
jobs="$(nproc)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DKEYHOLE_BENCH=OFF ${CMAKE_EXTRA:-}
cmake --build "$build" -j"$jobs"

# Tests never open a window or make a sound: offscreen GL through EGL, and a silent audio driver.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
