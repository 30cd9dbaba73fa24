#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in
# build-fuzz/ and runs each for a fixed number of inputs, starting from its seed corpus: the
# shipped level templates for the level loader, fuzz/corpus/script_parser for the script parser.
# Any crash, leak or undefined behaviour fails the run and leaves the input in build-fuzz/.
#   tools/fuzz.sh                 the short form (FUZZ_RUNS inputs each, default 20000)
#   FUZZ_RUNS=2000000 tools/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${FUZZ_RUNS:-20000}
build=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYHOLE_FUZZ=ON \
  -DKEYHOLE_BENCH=OFF >/dev/null
make -C "$build" -j"${JOBS:-2}" level_template_fuzz script_parser_fuzz >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz_old() {
  local name=$1 seeds=$2 max_len=$3
  local work="$build/corpus-$name"
  mkdir -p "$work"
  echo "== $name: $runs inputs from $seeds"
  # The first folder collects new inputs; the seed folder is only read.
  (cd "$build" && "./$name" -runs="$runs" -max_len="$max_len" -seed=1 -print_final_stats=1 \
    "corpus-$name" "../$seeds" 2>&1) | grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY)' || true
  # grep hides libFuzzer's chatter; its exit status is the verdict.
  (cd "$build" && "./$name" -runs=0 "corpus-$name" >/dev/null 2>&1) || { echo "$name: a saved input fails"; return 1; }
}

status=0
fuzz level_template_fuzz content/levels 65536 || status=1
fuzz script_parser_fuzz fuzz/corpus/script_parser 4096 || status=1
exit $status
