#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the build folder to use for NAME (build, build-sanitize, build-fuzz):
# NAME itself, unless another user (root, say) owns it or the checkout may not
# be written; then a folder of this user's own below ~/.cache, one per checkout.
set -euo pipefail
name=$1
writable() { [ -w "$1" ] && { [ ! -e "$1/CMakeCache.txt" ] || [ -w "$1/CMakeCache.txt" ]; }; }
if { [ -e "$name" ] && writable "$name"; } || { [ ! -e "$name" ] && [ -w . ]; }; then
  echo "$name"
else
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/zibzib-build/$(pwd -P | md5sum | cut -c1-8)/$name"
fi
