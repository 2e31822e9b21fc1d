#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks the tree: programs,
# shipped libraries, desktop entry, metainfo, every icon size, and no path of
# the build folder in the data of the installed programs.
set -eu
build=$1
app=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/zibzib bin/zibzib-lib bin/zibzib-sim bin/zibzib-dealer bin/zibzib-bot; do
  [ -x "$prefix/$f" ] || fail "$f missing"
done
if [ "${3:-}" = manpages ]; then
  for f in man6/zibzib.6.gz man1/zibzib-lib.1.gz man1/zibzib-sim.1.gz man1/zibzib-dealer.1.gz man1/zibzib-bot.1.gz; do
    [ -s "$prefix/share/man/$f" ] || fail "share/man/$f missing"
  done
fi
for f in applications/$app.desktop metainfo/$app.metainfo.xml icons/hicolor/scalable/apps/$app.svg; do
  [ -s "$prefix/share/$f" ] || fail "share/$f missing"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -s "$png" ] || fail "icon $size missing"
  # PNG width and height are big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
  [ "$dims" = "$expected" ] || fail "icon $size is not ${size}x${size} ($dims)"
done
libraries=$(ls "$prefix/share/zibzib/libraries"/*.zzl 2>/dev/null | wc -l)
[ "$libraries" -ge 2 ] || fail "shipped libraries missing ($libraries found)"
for zzl in "$prefix/share/zibzib/libraries"/*.zzl; do
  QT_QPA_PLATFORM=offscreen "$prefix/bin/zibzib-lib" --list "$zzl" >/dev/null || fail "$zzl unreadable"
done
# Compiled-in strings (not the debug information) must not name the build
# folder, neither as 8-bit text nor as the UTF-16 of a QStringLiteral.
folder=$(cd "$build" && pwd -P)
for program in "$prefix"/bin/*; do
  objcopy -O binary --only-section=.rodata "$program" "$prefix/rodata" || fail "no .rodata in $program"
  if { strings -a "$prefix/rodata"; strings -a -el "$prefix/rodata"; } | grep -qF "$folder"; then
    fail "$(basename "$program") names the build folder $folder"
  fi
done
echo "installed tree complete in $prefix"
