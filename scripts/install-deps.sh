#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Only what is missing is installed: as root directly, otherwise through sudo.
set -euo pipefail

packages=(
  # Building: compiler, build system, package lookup
  cmake ninja-build g++ pkg-config
  # The windows (Qt Widgets, SVG) and Qt's own texts in German
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  # Sound output, MP3 decoding, German speech, library containers (.zzl)
  libsdl2-dev libmpg123-dev libespeak-ng-dev espeak-ng-data libzip-dev
  # Rate conversion of sounds that do not come at the mixing rate (band-limited, no images)
  libsamplerate0-dev
  # ALSA's error handler, so that a machine without a sound card keeps stderr clean
  libasound2-dev
  # Encodes the shipped MP3 sound library at build time
  lame
  # The standard card pictures (SVG decks)
  kdegames-card-data-kf5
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
  # Desktop entry and AppStream checks, the .deb (cpack's shlibdeps) and its
  # test in a fresh Debian root
  desktop-file-utils appstream dpkg-dev file debootstrap
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages: ${missing[*]}. Installing them needs root: run this script as root once, or install sudo (as root: apt-get install sudo) and add yourself to the sudo group." >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
