#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; with --tests also
# what the tests that run the programs on a real desktop need: the virtual X server, the window
# managers (openbox, GNOME's mutter, XFCE's xfwm4 with the settings store and session bus it
# needs, and twm, which announces no frame), the X tools, weston with XWayland and Qt's Wayland
# platform, and what users' desktops carry besides the programs' face: other fonts (Noto, which
# fontconfig then takes for sans-serif) and Qt's GTK theme.
# Usage: scripts/install-deps.sh [--tests]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    xvfb openbox twm x11-utils xdotool wmctrl
    mutter xfwm4 xfconf dbus-x11
    weston xwayland qt6-wayland
    fonts-noto-core qt6-gtk-platformtheme
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
