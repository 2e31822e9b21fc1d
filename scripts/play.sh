#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game needs a screen: say so before a minute of building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: start the game from a desktop session, or on a virtual one with: xvfb-run -a scripts/play.sh" >&2
  exit 1
fi
scripts/install-deps.sh
build=$(scripts/build-dir.sh build)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
exec "$build"/src/app/zibzib "$@"
