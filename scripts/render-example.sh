#!/usr/bin/env bash
# Builds everything (the tool, the stand-in synthesizer, the tests), then renders the example preset
# (examples/Example.preset, a C major chord) into a mono WAV and prints its path.
#   scripts/render-example.sh [output.wav]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVANE_BUILD_DIR:-$root/build}"
output="${1:-$build/examples/example.wav}"
case "$output" in
  /*) ;;
  *) output="$PWD/$output" ;;
esac

"$root/scripts/setup.sh"
# A folder configured before keeps its generator (cmake refuses another one).
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build"
else
  cmake -S "$root" -B "$build" -G Ninja
fi
cmake --build "$build"

rm -f "$output"
# Run from examples/ so the tool picks up the log configuration lying there.
cd "$root/examples"
"$build/data/sampleGenerator" -f Example.preset -o "$output" -n 60,64,67

if [ ! -s "$output" ]; then
  echo "render-example: no sample was written" >&2
  exit 1
fi
echo "render-example: wrote $output"
