#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (Release, installed under /usr,
# without tests and benchmarks) and prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCH=OFF >&2
ninja -C build-deb -j"${ZZ_JOBS:-8}" >&2
(cd build-deb && rm -f zibzib_*.deb && cpack -G DEB >&2)
ls "$PWD"/build-deb/zibzib_*.deb
