#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCH=OFF >/dev/null
cmake --build build
if [ -x build/src/app/zibzib ]; then
  exec build/src/app/zibzib "$@"
else
  # Until the table window exists: a demo match in the simulator.
  exec build/tools/zibzib-sim --seed 1 --players 4 --log "$@"
fi
