#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the table under Xvfb: time from exec to the first painted frame,
# CPU time used while the table waits for the person (first at the empty
# table, then in a match alone started with F2 and OK through xdotool, once
# the computer players have moved), resident memory after start.
# Usage: bench/table-startup.sh [path/to/zibzib] [runs]
set -euo pipefail
program=${1:-build/src/app/zibzib}
runs=${2:-5}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is needed (scripts/install-deps.sh)" >&2; exit 2; }

source "$(dirname "$0")/xvfb-session.sh" 77
export ZIBZIB_SETTINGS_DIR=$work/settings ZIBZIB_TRACE_STARTUP=1

ticks=$(getconf CLK_TCK)
cpu_ms() { awk '{print $14 + $15}' /proc/$pid/stat; }
# CPU milliseconds the program uses in 5 seconds.
idle_cpu() {
  local c0 c1
  c0=$(cpu_ms)
  sleep 5
  c1=$(cpu_ms)
  echo $(( (c1 - c0) * 1000 / ticks ))
}
for run in $(seq "$runs"); do
  start=$(date +%s%3N)
  "$program" 2>"$work/err" &
  pid=$!
  frame=""
  for _ in $(seq 500); do
    frame=$(sed -n 's/^first-frame //p' "$work/err")
    [ -n "$frame" ] && break
    sleep 0.01
  done
  # Past the start-up picture the program only waits for input.
  sleep 4
  empty=$(idle_cpu)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  # A match alone: F2, OK; the computer players (half a second each) have
  # moved after a few seconds and the match waits for the person.
  table=$(xdotool search --onlyvisible --name "^Kel's Zib Zib\$" | head -1)
  xdotool windowfocus "$table" mousemove --window "$table" 320 120 key F2
  sleep 1
  dialog=$(xdotool search --onlyvisible --name '^Spiel starten$' | head -1)
  [ -n "$dialog" ] || { echo "run $run: the start dialog did not open" >&2; exit 1; }
  xdotool windowfocus "$dialog" key Return
  sleep 5
  waiting=$(idle_cpu)
  # With ZIBZIB_SHOTS set, the waiting table is kept as a picture.
  [ -n "${ZIBZIB_SHOTS:-}" ] && import -window root "$ZIBZIB_SHOTS/warten-$run.png"
  kill $pid; wait $pid 2>/dev/null || true
  pid=""
  echo "run $run: first frame $((frame - start)) ms, idle CPU $empty ms in 5 s at the empty table," \
    "$waiting ms in 5 s in a match waiting for the person, resident $((rss / 1024)) MB"
done
