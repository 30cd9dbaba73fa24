#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in
# build-fuzz/ and runs each for a fixed number of inputs, starting from its seed corpus: the
# shipped level templates for the level loader, fuzz/corpus/script_parser for the script parser.
# Any crash, leak or undefined behaviour fails the run and leaves the input in build-fuzz/.
#   tools/fuzz.sh                 the short form (FUZZ_RUNS inputs each, default 20000)
#   FUZZ_RUNS=2000000 tools/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=${FUZZ_RUNS:-20000}
build=${FUZZ_BUILD_DIR:-build-fuzz}
# Release: clang cannot emit debug info for some of the game's coroutines under coverage.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEYHOLE_FUZZ=ON \
  -DKEYHOLE_BENCH=OFF >/dev/null
make -C "$build" -j"${JOBS:-2}" level_template_fuzz script_parser_fuzz >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz() {
  local name=$1 seeds=$2 max_len=$3
  local log="$build/$name.log"
  mkdir -p "$build/corpus-$name"
  echo "== $name: $runs inputs, seeds from $seeds"
  # The first folder collects new inputs; the seed folder is only read. A crash, leak or
  # undefined behaviour stops libFuzzer with a non-zero status and the input in $build/.
  if ! (cd "$build" && "./$name" -runs="$runs" -max_len="$max_len" -seed=1 -print_final_stats=1 \
        "corpus-$name" "$root/$seeds" >"$name.log" 2>&1); then
    tail -n 60 "$log"
    echo "$name: FAILED (log in $log)"
    return 1
  fi
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
}

status=0
fuzz level_template_fuzz content/levels 65536 || status=1
fuzz script_parser_fuzz fuzz/corpus/script_parser 4096 || status=1
exit $status
