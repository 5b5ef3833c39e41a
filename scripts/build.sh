#!/usr/bin/env bash
# Configures and builds into build/ (or $LIRVANE_BUILD_DIR): the targets named as
# arguments, or everything (the tests included) when none is named. LIRVANE_JOBS sets
# how many compile jobs run at once (default: one per core), for a shared machine.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${LIRVANE_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "LIRVANE_JOBS must be a whole number of jobs, 1 or more (it is \"$jobs\")" >&2
  exit 2
fi
bash "$here/scripts/deps.sh"
build="${LIRVANE_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$build" "${targets[@]}" -- -j"$jobs"
