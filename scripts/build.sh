#!/usr/bin/env bash
# Configures and builds into build/ (or $LIRVANE_BUILD_DIR): the targets named as
# arguments, or everything (the tests included) when none is named.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
build="${LIRVANE_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$build" "${targets[@]}" -- -j"$(nproc)"
