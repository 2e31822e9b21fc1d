#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's command line as a person meets it in a terminal: --help and
# --version answer without a display, anything unknown is refused, and a
# start without a display says so in German instead of aborting.
set -u
game=$1
fail() { echo "FAIL: $*"; exit 1; }
run() { # expected status, then the command; leaves the output in $out
  expected=$1; shift
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
  status=$?
  [ "$status" -eq "$expected" ] || fail "$* exited $status, not $expected: $out"
}
run 0 "$game" --help
echo "$out" | grep -q "^Usage: zibzib" || fail "--help prints no usage: $out"
echo "$out" | grep -q "/DEBUG" || fail "--help leaves out /DEBUG"
run 0 "$game" -h
run 0 "$game" --version
echo "$out" | grep -Eq "^zibzib [0-9]+\.[0-9]+" || fail "--version: $out"
run 2 "$game" --frobnicate
echo "$out" | grep -q "Die Option „--frobnicate“ gibt es nicht" || fail "unknown option: $out"
run 2 "$game" /debug
echo "$out" | grep -q "Mit „/debug“ kann das Spiel nichts anfangen" || fail "unknown switch: $out"
run 2 "$game" -platform
run 2 "$game" "$(printf 'x\033]0;PWNED\007')"
echo "$out" | grep -q "$(printf '\033')" && fail "a control character reached the terminal"
run 1 "$game"
echo "$out" | grep -q "braucht eine grafische Oberfläche" || fail "no display: $out"
run 1 env DISPLAY=:99999 "$game" /DEBUG
echo "$out" | grep -q "braucht eine grafische Oberfläche" || fail "unreachable display: $out"
echo "command line answers as expected"
