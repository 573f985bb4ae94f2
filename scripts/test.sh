#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build, a bounded libFuzzer run
# of the preset reader, then the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_suite() {
  local dir=$1
  shift
  # A folder configured before keeps its generator (cmake refuses another one).
  local generator=(-G Ninja)
  [ -f "$dir/CMakeCache.txt" ] && generator=()
  cmake -S . -B "$dir" "${generator[@]}" "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

run_fuzzer() {
  local log=$1
  shift
  if ! "$fuzzer" "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: failed, full output in $log" >&2
    return 1
  fi
  echo "fuzz: $(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1)"
}

echo "== normal build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== libFuzzer run of the preset archive reader =="
fuzz_dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_FUZZ=ON -DORVANE_SANITIZE=ON -DORVANE_TESTS=ON -DORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$fuzz_dir" -j "$jobs" --target preset_archive_fuzzer
fuzzer=$fuzz_dir/tests/fuzz/preset_archive_fuzzer
seeds=tests/fuzz/corpus/preset_archive
artifacts=$fuzz_dir/fuzz-artifacts
mkdir -p "$artifacts"
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# Replay the committed seeds, then a short bounded run; new inputs stay outside the tree.
run_fuzzer "$fuzz_dir/fuzz-replay.log" -runs=0 -artifact_prefix="$artifacts/" "$seeds"
run_fuzzer "$fuzz_dir/fuzz-run.log" -max_total_time=60 -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" "$found" "$seeds"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCHMARKS=OFF
