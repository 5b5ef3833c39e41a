#!/usr/bin/env bash
# Builds the program (not the tests), makes the default installation when there is
# none, then starts Lirvane (under Xvfb when there is no display).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/build.sh" lirvane lirvane-instalar plantilla
build="${LIRVANE_BUILD_DIR:-$here/build}"
"$build/lirvane-instalar"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/lirvane" "$@"
fi
exec "$build/lirvane" "$@"
