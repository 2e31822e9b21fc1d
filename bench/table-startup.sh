#!/usr/bin/env bash
# Start-up of the table under Xvfb: time from exec to the first painted frame,
# CPU time used while the table waits for the person, resident memory after
# start. Usage: bench/table-startup.sh [path/to/zibzib] [runs]
set -euo pipefail
program=${1:-build/src/app/zibzib}
runs=${2:-5}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

display=77
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.02; done
export DISPLAY=:$display ZIBZIB_SETTINGS_DIR=$work/settings ZIBZIB_TRACE_STARTUP=1 XDG_RUNTIME_DIR=$work

ticks=$(getconf CLK_TCK)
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
  cpu0=$(awk '{print $14 + $15}' /proc/$pid/stat)
  sleep 5
  cpu1=$(awk '{print $14 + $15}' /proc/$pid/stat)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  echo "run $run: first frame $((frame - start)) ms, idle CPU $(( (cpu1 - cpu0) * 1000 / ticks )) ms in 5 s, resident $((rss / 1024)) MB"
done
