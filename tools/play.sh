#!/usr/bin/env bash
# Installs what the build needs, builds Keyhole and plays it. Arguments go to the game
# (tools/play.sh --help lists them). On a machine with no display, and with no arguments, the
# game plays a short demo offscreen with its bot at the controls and says where the pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DKEYHOLE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target keyhole
exec "$build/keyhole" "$@"
