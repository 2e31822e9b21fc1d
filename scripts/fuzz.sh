#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer), runs
# every target over its seed corpus and regression inputs, then fuzzes each for a fixed time.
#   ZZ_FUZZ_SECONDS   seconds of fuzzing per target (default 30; 0 only replays the inputs)
#   ZZ_FUZZ_ONLY      run only this target
# New findings are written to build-fuzz/findings/<target>/; copy them into
# fuzz/regressions/<target>/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZZ_FUZZ_SECONDS:-30}
jobs=$(nproc)
out=$(scripts/build-dir.sh build-fuzz)

CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZZ_FUZZ=ON -DZZ_SANITIZE=ON -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCH=OFF >/dev/null
mapfile -t targets < <(grep -v '^$' "$out"/fuzzers.txt || true)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets were built" >&2
  exit 1
fi
# Only the fuzz programs and what they link: the program, the tools and the shipped libraries
# are not needed here.
cmake --build "$out" -j "$jobs" --target "${targets[@]/#/zz_fuzz_}"
ctest --test-dir "$out" --output-on-failure -j "$jobs" --no-tests=ignore

[ "$seconds" -gt 0 ] || exit 0
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
pids=()
for t in "${targets[@]}"; do
  [ -z "${ZZ_FUZZ_ONLY:-}" ] || [ "$t" = "$ZZ_FUZZ_ONLY" ] || continue
  work="$out"/work/$t findings="$out"/findings/$t
  rm -rf "$work"; mkdir -p "$work" "$findings"
  seeds=()
  for d in fuzz/corpus/$t fuzz/regressions/$t; do [ -d "$d" ] && seeds+=("$d"); done
  "$out"/fuzz/zz_fuzz_$t -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" "${seeds[@]}" \
    >"$out"/fuzz-$t.log 2>&1 &
  pids+=("$!:$t")
  # Keep at most one fuzzer per core.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
failed=0
for p in "${pids[@]}"; do
  pid=${p%%:*} t=${p#*:}
  if wait "$pid"; then
    echo "fuzz $t: $(grep -E 'stat::number_of_executed_units' "$out"/fuzz-$t.log | awk '{print $2}') executions, no finding"
  else
    echo "fuzz $t: FINDING (see $out/fuzz-$t.log and $out/findings/$t/)" >&2
    tail -n 40 "$out"/fuzz-$t.log >&2
    failed=1
  fi
done
exit $failed
