#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its data build and its tests need.
# Only missing packages are installed; uses sudo when not run as root.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config git python3
  # engine
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev gettext
  # data build: fonts, art, effects, music
  libfreetype-dev libcairo2-dev fonts-linuxlibertine fonts-cabin libtinyxml2-dev
  fluidsynth fluid-soundfont-gm vorbis-tools libvorbis-dev libogg-dev
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev xvfb xauth
  liblhasa-dev lhasa jlha-utils libssl-dev clang libclang-rt-dev sox
  # installing: manual page, desktop entry and AppStream checks
  help2man desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Run this script as root, or install sudo, to install them." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
