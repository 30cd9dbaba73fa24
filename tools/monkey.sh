#!/usr/bin/env bash
# The long monkey run: a million random inputs (or KEYHOLE_MONKEY_EVENTS) over the shipped
# levels, every invariant checked each frame; prints the run's figures. Builds the tests first
# (in build/, or BUILD_DIR; a sanitizer build folder gives the run under ASan/UBSan).
#   tools/monkey.sh [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
[ -d "$build" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEYHOLE_BENCH=OFF >/dev/null
make -C "$build" -j"${JOBS:-4}" keyhole_tests >/dev/null
export KEYHOLE_MONKEY_EVENTS=${KEYHOLE_MONKEY_EVENTS:-1000000}
[ $# -gt 0 ] && export KEYHOLE_MONKEY_SEED=$1
"$build/keyhole_tests" --gtest_filter='Monkey.*' | grep -E '^\[ (monkey|  FAILED|       OK)|Failure|frame [0-9]+:'
