#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing, in groups:
#   scripts/install-deps.sh           what building and playing the game need
#   scripts/install-deps.sh --test    that, and what the tests, the fuzzers and the package need
# As root directly, otherwise through sudo. A user without sudo is told how
# to install them as root and nothing is built.
set -euo pipefail

# Building and playing: compiler, build system, package lookup; the windows
# (Qt Widgets, SVG) and Qt's own texts in German; sound output, MP3 decoding,
# German speech, library containers (.zzl); lame encodes the shipped MP3 sound
# library at build time; the standard card pictures (SVG decks).
play=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libsdl2-dev libmpg123-dev libespeak-ng-dev espeak-ng-data libzip-dev
  # Rate conversion of sounds that do not come at the mixing rate (band-limited, no images)
  libsamplerate0-dev
  # ALSA's error handler, so that a machine without a sound card keeps stderr clean
  libasound2-dev
  lame
  kdegames-card-data-kf5
)

# Testing, on top of that.
test=(
  # Unit tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # Fuzz targets: clang with libFuzzer
  clang libclang-rt-14-dev
  # Whole-window tests: an X server of their own (xauth for xvfb-run), input
  # through xdotool, a font for the screenshots; import (imagemagick) takes the
  # start-up benchmark's pictures
  xvfb xauth xdotool imagemagick fonts-dejavu-core
  # Measures captured sound in the listening checks (length, peak, spectrogram)
  sox
  # The screen-reader check: a session bus, the accessibility bus and a reader
  # of its tree
  dbus-daemon at-spi2-core python3-pyatspi
  # Desktop entry and AppStream checks
  desktop-file-utils appstream
  # The .deb (cpack's shlibdeps, the hardening flags), its man pages made
  # from the programs' --help, and their checks (lintian, man -l, lexgrog)
  dpkg-dev file help2man lintian man-db
)

groups=(play)
case "${1:-}" in
  "") ;;
  --test) groups=(play test) ;;
  *) echo "usage: scripts/install-deps.sh [--test]" >&2; exit 2 ;;
esac

wanted=()
for g in "${groups[@]}"; do
  declare -n list=$g
  wanted+=("${list[@]}")
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo -v asks for the password once (or says that this user may not).
  if command -v sudo >/dev/null 2>&1 && sudo -v; then
    sudo=(sudo)
  else
    script=$(cd "$(dirname "$0")" && pwd -P)/install-deps.sh
    cat >&2 <<EOF2
Missing Debian packages: ${missing[*]}
Installing them needs root. Run this once, with the root password:

    su -c '$script${1:+ $1}'

then run your command again as yourself. Nothing has been built yet.
EOF2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
# sudo resets the environment, so the front end is passed through env.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# Without apt-utils debconf says it delays the configuration, which it then does quietly.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" 2>&1 |
  { grep -v '^debconf: delaying package configuration, since apt-utils is not installed' || true; }
