#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing: the
# virtual X server, the window managers (openbox, GNOME's mutter, XFCE's xfwm4 with the settings
# store and session bus it needs), the X tools, and weston with XWayland and Qt's Wayland platform
# are for the tests that run the programs on a real desktop.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb openbox x11-utils xdotool wmctrl
  mutter xfwm4 xfconf dbus-x11
  weston xwayland qt6-wayland
)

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
