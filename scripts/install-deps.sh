#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Globturn need; packages
# already present are left alone, so a second run costs nothing. Where there is no apt-get it
# lists them and carries on.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    # window: the X11 platform plugin and the fonts (Liberation Mono has Courier New's metrics)
    qt6-qpa-plugins fonts-liberation
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xauth xdotool openbox x11-utils imagemagick unrtf poppler-utils desktop-file-utils
    # other platforms: GoogleTest's source for their compilers, ARM under qemu, Windows under Wine
    googletest g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine wine64
    # the Debian package and its checks
    dpkg-dev lintian appstream
    # the profile picture's SVG, drawn by a real renderer in the tests
    librsvg2-bin
    # CSV read back by a strict reader (Python's csv module) in the tests
    python3
)

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "No apt-get here; install these (Debian 12 names) or their equivalents yourself:"
    echo "  ${packages[*]}"
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
