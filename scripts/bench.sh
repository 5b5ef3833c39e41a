#!/usr/bin/env bash
# Builds the benchmark programs in release (a build folder of their own) and runs each;
# every one prints "bench <name>: ratio R (...)". Not part of the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
build="${LIRVANE_BENCH_DIR:-$here/build-bench}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIRVANE_BENCH=ON >/dev/null
# Only the benchmark programs and the library they link: no test program.
cmake --build "$build" --target benchmarks -- -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
for b in "$build"/bench/bench_*; do
  # Only the programs (their build folders share the prefix).
  if [ -f "$b" ] && [ -x "$b" ]; then
    "$b"
  fi
done
