#!/usr/bin/env bash
# Installs every Debian package Kelp builds, tests or runs with. Safe to run again: it only
# calls apt when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache mold pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-image-formats-plugins libgl-dev
    libicu-dev zlib1g-dev libminizip-dev
    libspdlog-dev libfmt-dev
    libasound2-dev libsqlite3-dev
    # Colour matching (Little CMS) and the free ICC profiles the demo installs; transicc for
    # checking a conversion by hand.
    liblcms2-dev liblcms2-utils colord-data icc-profiles-free
    ghostscript
    zip unzip python3
    # Benchmarks only: the backup benchmark's baseline is tar piped into pigz.
    pigz
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-ipafont-gothic
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
