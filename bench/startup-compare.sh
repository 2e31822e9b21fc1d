#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of two builds side by side under Xvfb, alternating run by run:
# time from exec to the first painted frame of the table and resident memory
# 3 s after exec, on a first start (empty face cache) and a warm one (the
# cache the first start left), each with an empty settings folder.
# Prints every run and the medians.
# Usage: bench/startup-compare.sh PROGRAM_A PROGRAM_B [runs]
set -euo pipefail
programs=("$1" "$2")
runs=${3:-9}
for p in "${programs[@]}"; do [ -x "$p" ] || { echo "no program at $p" >&2; exit 2; }; done

source "$(dirname "$0")/xvfb-session.sh" 87
export ZIBZIB_TRACE_STARTUP=1

# One start: prints "<ms to first frame> <resident KiB 3 s after exec>".
start_once() {
  local program=$1 cache=$2 settings
  settings=$(mktemp -d "$work/settings.XXXX")
  local start frame=""
  start=$(date +%s%3N)
  ZIBZIB_SETTINGS_DIR=$settings XDG_CACHE_HOME=$cache "$program" 2>"$work/err" &
  pid=$!
  for _ in $(seq 300); do
    frame=$(sed -n 's/^first-frame //p' "$work/err")
    [ -n "$frame" ] && break
    sleep 0.01
  done
  local left=$(( start + 3000 - $(date +%s%3N) ))
  [ $left -gt 0 ] && sleep "$(awk -v ms=$left 'BEGIN {printf "%.3f", ms / 1000}')"
  local rss
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  pid=""
  rm -rf "$settings"
  # No frame within 3 s counts as 3000 ms rather than a number that means nothing.
  [ -n "$frame" ] && echo "$((frame - start)) $rss" || echo "3000 $rss"
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

for run in $(seq "$runs"); do
  for k in 0 1; do
    cache="$work/cache-$k-$run"
    read -r cold_ms cold_kb < <(start_once "${programs[$k]}" "$cache")
    read -r warm_ms warm_kb < <(start_once "${programs[$k]}" "$cache")
    rm -rf "$cache"
    echo "$k $cold_ms $warm_ms $cold_kb $warm_kb" >>"$work/results"
    echo "run $run ${programs[$k]}: first frame $cold_ms ms first start, $warm_ms ms warm;" \
      "resident $((cold_kb / 1024)).$(( (cold_kb % 1024) * 10 / 1024 )) MiB first start," \
      "$((warm_kb / 1024)).$(( (warm_kb % 1024) * 10 / 1024 )) MiB warm"
  done
done
for k in 0 1; do
  f() { awk -v k=$k -v c=$1 '$1 == k {print $c}' "$work/results" | median; }
  cold_kb=$(f 4); warm_kb=$(f 5)
  echo "median ${programs[$k]}: first frame $(f 2) ms first start, $(f 3) ms warm;" \
    "resident $(awk -v v=$cold_kb 'BEGIN {printf "%.1f", v / 1024}') MiB first start," \
    "$(awk -v v=$warm_kb 'BEGIN {printf "%.1f", v / 1024}') MiB warm"
done
