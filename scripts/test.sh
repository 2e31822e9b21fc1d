#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test: the full
# build, then the headless libraries again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets (clang) for a short time,
# then the Debian package, checked by lintian.
# Every option that decides what is built is set here, so a build folder that
# another script configured never hides a test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)
build=$(scripts/build-dir.sh build)
sanitize=$(scripts/build-dir.sh build-sanitize)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZZ_BUILD_TESTS=ON -DZZ_BUILD_BENCH=ON -DZZ_HEADLESS_ONLY=OFF -DZZ_SANITIZE=OFF -DZZ_FUZZ=OFF -DZZ_MANPAGES=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 --no-tests=error

cmake -S . -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZZ_BUILD_TESTS=ON -DZZ_BUILD_BENCH=OFF -DZZ_HEADLESS_ONLY=ON -DZZ_SANITIZE=ON -DZZ_FUZZ=OFF >/dev/null
cmake --build "$sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" --timeout 900 --no-tests=error

ZZ_FUZZ_SECONDS=${ZZ_FUZZ_SECONDS:-20} scripts/fuzz.sh

# The package as make-deb.sh builds it: no lintian error or warning (the
# overrides it ships say why for the two it keeps).
deb=$(scripts/make-deb.sh)
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  echo "$report"
  exit 1
fi
echo "lintian: $(basename "$deb") has no error and no warning"
