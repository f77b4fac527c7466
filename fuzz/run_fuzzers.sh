#!/usr/bin/env bash
# Builds the fuzz targets with clang in BUILD_DIR, writes the seed corpora with
# the game's own writers and runs every target with the given libFuzzer options, e.g.
#   fuzz/run_fuzzers.sh build-fuzz -runs=20000          (the short run of make test)
#   fuzz/run_fuzzers.sh build-fuzz -max_total_time=300  (make fuzz)
# Inputs found along the way are kept in BUILD_DIR/corpus/TARGET for later runs;
# a crash leaves its input in BUILD_DIR/crashes and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$build/seeds"
"$build/make_fuzz_seeds" "$build/seeds"
mkdir -p "$build/crashes"
for target in fuzz_player_file fuzz_progress_file fuzz_fen fuzz_pdn fuzz_preferences \
    fuzz_hint_credits fuzz_notifications fuzz_match_record; do
    mkdir -p "$build/corpus/$target"
    echo "fuzzing $target $*"
    "$build/$target" -seed=1 -artifact_prefix="$build/crashes/$target-" "$@" \
        "$build/corpus/$target" "$build/seeds/$target" 2>"$build/$target.log" ||
        { tail -n 40 "$build/$target.log"; exit 1; }
    tail -n 1 "$build/$target.log"
done
