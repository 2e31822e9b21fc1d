#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory through a demo: the program starts under Xvfb with an empty
# settings folder, the demo is started 3 s after exec (F2, the "Demo" choice
# of the start dialog, OK through xdotool) and VmRSS is sampled every second
# for the given time. Prints the samples in KiB and the least, the largest
# and the last.
# Usage: bench/demo-memory.sh [path/to/zibzib] [seconds] [cache folder]
# Without a cache folder the faces are rendered (first start); with one the
# faces of an earlier start are read from it.
set -euo pipefail
program=${1:-build/src/app/zibzib}
seconds=${2:-45}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is needed (scripts/install-deps.sh)" >&2; exit 2; }

source "$(dirname "$0")/xvfb-session.sh" 97
export ZIBZIB_SETTINGS_DIR=$work/settings XDG_CACHE_HOME=${3:-$work/cache}

rss() { awk '/VmRSS/ {print $2}' /proc/$pid/status; }
"$program" 2>"$work/err" &
pid=$!
sleep 3
echo "start $(rss)"
table=$(xdotool search --onlyvisible --name "^Kel's Zib Zib\$" | head -1)
xdotool windowfocus "$table" mousemove --window "$table" 320 120 key F2
sleep 1
dialog=$(xdotool search --onlyvisible --name '^Spiel starten$' | head -1)
[ -n "$dialog" ] || { echo "the start dialog did not open" >&2; exit 1; }
# From the number of players to the checked mode, then down to "Demo".
xdotool windowfocus "$dialog" key Tab Down Down Down Return
samples=()
for s in $(seq "$seconds"); do
  sleep 1
  samples+=("$(rss)")
  echo "$s s $(rss)"
done
[ -n "${ZIBZIB_SHOTS:-}" ] && import -window root "$ZIBZIB_SHOTS/demo.png"
printf '%s\n' "${samples[@]}" | sort -n | awk -v last="${samples[-1]}" \
  '{v[NR]=$1} END {printf "demo of %d s: least %d KiB, largest %d KiB, last %d KiB\n", NR, v[1], v[NR], last}'
