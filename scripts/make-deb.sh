#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (Release, installed under /usr, with the
# distribution's hardening flags, without tests and benchmarks) and prints
# the path of the .deb. ZZ_MAINTAINER="Name <address>" names its maintainer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test >&2
build=$(scripts/build-dir.sh build-deb)
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags=(
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
)
[ -n "${ZZ_MAINTAINER:-}" ] && flags+=(-DZZ_MAINTAINER="$ZZ_MAINTAINER")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCH=OFF -DZZ_INSTALL_GAMESDIR=games -DZZ_MANPAGES=ON "${flags[@]}" >&2
cmake --build "$build" -j"${ZZ_JOBS:-$(nproc)}" >&2
(cd "$build" && rm -f zibzib_*.deb && cpack -G DEB >&2)
ls "$(cd "$build" && pwd -P)"/zibzib_*.deb
