#!/bin/sh
# Installs the Debian 12 packages the game needs to build, test and run, when any is missing.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libtweeny-dev libgtest-dev libgmock-dev \
libbenchmark-dev fonts-noto-cjk fonts-noto-color-emoji"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
