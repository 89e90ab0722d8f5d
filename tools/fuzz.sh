#!/usr/bin/env bash
# Fuzzes the property-list reader and writer for SECONDS (default 60) in a clang build with the
# sanitizers (build/fuzz). Inputs that crash or break the round trip land in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target qv_plist_fuzzer
# The starting data is assembled by the main build.
cmake --preset dev >/dev/null
cmake --build --preset dev --target qv_starting_data >/dev/null

fuzzer=build/fuzz/tests/fuzz/qv_plist_fuzzer
corpus=build/fuzz/corpus
crashes=build/fuzz/crashes
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The starting data whole, once; as a seed it is cut to the fuzzing size.
"$fuzzer" build/dev/assets/CasterPlist.plist
cp build/dev/assets/CasterPlist.plist "$corpus/starting-data.plist"
"$fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  -dict=tests/fuzz/plist.dict -artifact_prefix="$crashes/" "$corpus" tests/fuzz/corpus
