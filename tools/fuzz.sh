#!/usr/bin/env bash
# Fuzzes the property-list reader and writer, then the quick PNG decoder, for SECONDS in all
# (default 60; the pictures get a quarter) in a clang build with the sanitizers (build/fuzz).
# Inputs that crash or break the round trip land in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
png_seconds=$(( seconds / 4 > 0 ? seconds / 4 : 1 ))
plist_seconds=$(( seconds - png_seconds > 0 ? seconds - png_seconds : 1 ))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target qv_plist_fuzzer qv_png_fuzzer
# The starting data and the pictures are assembled by the main build.
cmake --preset dev >/dev/null
cmake --build --preset dev --target qv_assets >/dev/null

fuzzer=build/fuzz/tests/fuzz/qv_plist_fuzzer
corpus=build/fuzz/corpus
crashes=build/fuzz/crashes
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The starting data whole, once; as a seed it is cut to the fuzzing size.
"$fuzzer" build/dev/assets/CasterPlist.plist
cp build/dev/assets/CasterPlist.plist "$corpus/starting-data.plist"
"$fuzzer" -max_total_time="$plist_seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  -dict=tests/fuzz/plist.dict -artifact_prefix="$crashes/" "$corpus" tests/fuzz/corpus

# The smallest of the game's pictures are the seeds.
png_fuzzer=build/fuzz/tests/fuzz/qv_png_fuzzer
png_corpus=build/fuzz/png-corpus
mkdir -p "$png_corpus"
# (Read whole, not through head: a pipe cut short would fail the script under pipefail.)
mapfile -t small_pictures < <(find build/dev/assets -name '*.png' -size -4k | sort)
[ ${#small_pictures[@]} -eq 0 ] || cp -t "$png_corpus" "${small_pictures[@]:0:32}"
"$png_fuzzer" -max_total_time="$png_seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$crashes/png-" "$png_corpus"
