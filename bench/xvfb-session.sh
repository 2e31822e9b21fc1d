# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks: an X server of their own from display
# $1 upwards (the first free one), a work folder, and a trap that stops the
# program in $pid, the server and removes the folder on exit. Sets display,
# xvfb, work and pid, and exports DISPLAY and XDG_RUNTIME_DIR.
display=$1
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.02; done
mkdir -m 700 "$work/runtime"
export DISPLAY=:$display XDG_RUNTIME_DIR=$work/runtime
