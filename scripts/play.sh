#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing for building and playing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game needs a screen: say so before a minute of building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'EOF2'
No display: start the game from a terminal of a desktop session.
On a machine without one, a virtual display works (you see nothing of it):
install it once as root with "apt-get install xvfb xauth", then run
"xvfb-run -a scripts/play.sh".
EOF2
  exit 1
fi
scripts/install-deps.sh
build=$(scripts/build-dir.sh build)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
exec "$build"/src/app/zibzib "$@"
