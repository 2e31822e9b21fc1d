#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the .deb into a fresh Debian 12 root made with debootstrap, starts
# the installed program there on an X server of this machine (Xvfb), opens the
# help at three contexts and checks that the shipped card library is found.
# Needs root (debootstrap, chroot) and the Debian mirror of /etc/apt.
#
#   scripts/test-deb.sh [PACKAGE.deb]      (default: scripts/make-deb.sh builds it)
#
# ZZ_DEB_CACHE   folder for the pristine root, reused between runs (/var/tmp/zibzib-deb)
# ZZ_DEB_MIRROR  Debian mirror (the first one of /etc/apt, else deb.debian.org)
# ZZ_DEB_SHOTS   folder for the screenshots (build-deb/shots)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "test-deb.sh: must run as root (debootstrap, chroot)" >&2; exit 2; }

command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
deb=${1:-$(scripts/make-deb.sh)}
cache=${ZZ_DEB_CACHE:-/var/tmp/zibzib-deb}
shots=${ZZ_DEB_SHOTS:-$PWD/build-deb/shots}
mirror=${ZZ_DEB_MIRROR:-$(cat /etc/apt/sources.list /etc/apt/sources.list.d/* 2>/dev/null |
  grep -v '^ *#' | grep -oE 'https?://[^ ]+/debian/?( |$)' | head -1 || true)}
mirror=${mirror% }
mirror=${mirror:-http://deb.debian.org/debian}
mkdir -p "$cache" "$shots"

# A pristine minimal bookworm, made once and unpacked afresh for every run.
base=$cache/bookworm-minbase.tar
if [ ! -s "$base" ]; then
  echo "== debootstrap bookworm from $mirror"
  rm -rf "$cache/make"
  debootstrap --variant=minbase bookworm "$cache/make" "$mirror" >"$cache/debootstrap.log"
  tar -C "$cache/make" -cf "$base" .
  rm -rf "$cache/make"
fi
root=$(mktemp -d "$cache/root.XXXXXX")
display=
xvfb=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  for m in tmp/.X11-unix dev/pts dev proc; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

echo "== installing $(basename "$deb") and what it depends on"
cp "$deb" "$root/tmp/zibzib.deb"
chroot "$root" apt-get update -qq
DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq --no-install-recommends /tmp/zibzib.deb \
  >"$shots/apt.log" 2>&1 || { tail -20 "$shots/apt.log"; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(chroot "$root" stat -c '%U:%G %a' /var/lib/zibzib)" = "root:zibzib 2775" ] ||
  fail "machine-wide settings folder: $(chroot "$root" stat -c '%U:%G %a' /var/lib/zibzib)"
chroot "$root" useradd --create-home --groups zibzib spieler
for zzl in "$root"/usr/share/zibzib/libraries/*.zzl; do
  chroot "$root" env QT_QPA_PLATFORM=offscreen zibzib-lib --list "/usr/share/zibzib/libraries/$(basename "$zzl")" \
    >/dev/null || fail "zibzib-lib cannot read $(basename "$zzl")"
done

# The player's settings: the shipped German cards and WAVE sounds chosen (the
# first sound library in file order is the MP3 one, so a fallback shows).
settings=$root/home/spieler/.config/zibzib
mkdir -p "$settings"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' '[\Software\Hevrin\ZibZib]' \
  '"BildDLL"="Deutsches Blatt"' '"TonDLL"="Zib Zib Stimme (WAVE)"' >"$settings/user.reg"
chroot "$root" chown -R spieler:spieler /home/spieler/.config

# An X server of this machine; its socket is bind-mounted into the root.
for n in $(seq 70 99); do [ -e "/tmp/.X$n-lock" ] || { display=$n; break; }; done
Xvfb ":$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
export DISPLAY=":$display"

echo "== starting the installed program as a member of the players' group"
chroot "$root" su spieler -c "DISPLAY=:$display QT_QPA_PLATFORM=xcb zibzib" >"$shots/zibzib.log" 2>&1 &
program=$!

window() { # title pattern, seconds: the id of the first visible window whose title matches
  local end=$((SECONDS + $2))
  while [ $SECONDS -le $end ]; do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
gone() { # title pattern, seconds
  local end=$((SECONDS + $2))
  while [ $SECONDS -le $end ]; do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
keys() { # window id, keys...
  local id=$1; shift
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}

table=$(window "^Kel's Zib Zib$" 60) || fail "the table did not open"
gone "^Über Zib Zib$" 15 || fail "the start-up picture stayed"
sleep 1

echo "== help at three contexts"
keys "$table" F1
window "Hilfe: Der Spieltisch$" 10 >/dev/null || fail "F1 on the table did not open the table's page"
keys "$table" alt+h i
window "Hilfe: Inhalt$" 10 >/dev/null || fail "Hilfe > Inhalt did not open the contents"
keys "$table" alt+o r
rules=$(window "^Spielregeln$" 10) || fail "the rules dialog did not open"
keys "$rules" F1
help=$(window "Hilfe: Spielregeln: Sonderkarten und Regeloptionen$" 10) || fail "F1 in the rules did not open their page"
xdotool windowmove "$help" 575 20 windowsize "$help" 920 640
xdotool windowmove "$rules" 10 120
sleep 1
import -window root -crop 1500x670+0+0 "$shots/hilfe-regeln.png"
keys "$help" Escape
gone "Hilfe: " 10 || fail "Esc did not close the help window"
keys "$rules" Escape
gone "^Spielregeln$" 10 || fail "the rules dialog stayed open"

echo "== the shipped libraries"
keys "$table" alt+o a
options=$(window "^Allgemeine Einstellungen$" 10) || fail "the general options did not open"
keys "$options" ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.5
import -window "$options" "$shots/allgemein-bild.png"
keys "$options" Return
gone "^Allgemeine Einstellungen$" 10 || fail "the general options stayed open"
sleep 0.5
stored=$({ cat "$settings/user.reg"; iconv -f UTF-16LE -t UTF-8 "$settings/user.reg" 2>/dev/null || true; } | tr -d '\r')
grep -qF '"BildDLL"="Deutsches Blatt"' <<<"$stored" ||
  fail "the shipped German library was not found (stored: $(grep -a BildDLL <<<"$stored" || echo none))"
grep -qF '"TonDLL"="Zib Zib Stimme (WAVE)"' <<<"$stored" ||
  fail "the shipped sound library was not found (stored: $(grep -a TonDLL <<<"$stored" || echo none))"

keys "$table" alt+s b
gone "^Kel's Zib Zib$" 15 || fail "the program did not end"
gone "Hilfe" 5 || fail "the help window stayed after the table closed"
wait "$program" || true
program=
echo "PASS: installed into a fresh Debian 12 root; help at 1030, 1000 and 1230; shipped libraries found"
echo "screenshots: $shots/hilfe-regeln.png $shots/allgemein-bild.png"
