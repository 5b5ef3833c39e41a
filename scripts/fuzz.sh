#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer and the address and undefined-
# behaviour sanitizers (a build folder of their own), then runs each for SECONDS seconds
# (default 300), several at once, starting from its seed corpus. Exits non-zero on any
# finding; the crashing inputs are kept in the build folder. Not part of the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-300}"
bash "$here/scripts/deps.sh" fuzz
build="${LIRVANE_FUZZ_DIR:-$here/build-fuzz}"
# Qt's own allocations that live to the process end are no finding of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLIRVANE_FUZZ=ON >/dev/null
fi
cmake --build "$build" -- -j"$(nproc)"

shopt -s nullglob
fallos=0
pids=()
nombres=()
max=$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))
for objetivo in "$build"/fuzz/fuzz_*; do
  [ -f "$objetivo" ] && [ -x "$objetivo" ] || continue
  nombre="$(basename "$objetivo")"
  carpeta="$here/fuzz/${nombre#fuzz_}"
  corpus="$build/corpus/$nombre"
  hallazgos="$build/hallazgos/$nombre"
  mkdir -p "$corpus" "$hallazgos"
  [ -d "$carpeta/semillas" ] && cp -n "$carpeta"/semillas/* "$corpus"/ 2>/dev/null || true
  (cd "$hallazgos" && "$objetivo" -max_total_time="$segundos" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 "$corpus" >"$build/$nombre.log" 2>&1) &
  pids+=($!)
  nombres+=("$nombre")
  while [ "$(jobs -rp | wc -l)" -ge "$max" ]; do sleep 1; done
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${nombres[$i]}: ok"
  else
    echo "fuzz ${nombres[$i]}: FINDING (see $build/${nombres[$i]}.log and $build/hallazgos/${nombres[$i]})"
    tail -n 40 "$build/${nombres[$i]}.log"
    fallos=1
  fi
done
[ "${#pids[@]}" -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }
exit "$fallos"
