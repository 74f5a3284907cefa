#!/usr/bin/env bash
# Installs the Debian packages the game needs, once: skipped when every package is present.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config lld libsdl2-dev libbullet-dev nlohmann-json3-dev libglm-dev
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libepoxy-dev xvfb xauth libgl1-mesa-dri
  libegl-mesa0 libegl-dev libgles-dev fonts-dejavu-core)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
