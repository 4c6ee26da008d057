#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Idempotent: the package index is refreshed once, and only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libx11-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libpugixml-dev libpng-dev
  fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  xvfb xdotool imagemagick openbox x11-utils
  weston libdecor-0-plugin-1-cairo
  libsystemd-dev dbus python3-dbus python3-gi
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

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
