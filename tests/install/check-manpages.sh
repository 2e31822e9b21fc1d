#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every manual page renders without a warning of man and has the NAME line
# that apropos and whatis read.
set -u
fail() { echo "FAIL: $*"; exit 1; }
[ $# -gt 0 ] || fail "no manual pages given"
for page in "$@"; do
  [ -s "$page" ] || fail "$page missing"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
  echo "$text" | grep -q "^NAME" || fail "$page renders without NAME"
  name=$(basename "$page" | sed 's/\.[0-9]$//')
  lexgrog "$page" | grep -q "\"$name - " || fail "$page: lexgrog finds no NAME line for $name"
done
echo "$# manual pages render"
