#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the tests need, only when some are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config curl ca-certificates
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libicu-dev
  libcairo2-dev libpango1.0-dev libopencv-dev libdeflate-dev libpng-dev libjpeg-dev
  libsdl2-dev libsdl2-mixer-dev xvfb xauth
  libx11-dev desktop-file-utils appstream dpkg-dev
  libcurl4-openssl-dev libcpp-httplib-dev python3-onnx python3-skimage
  fonts-dejavu-core fonts-bebas-neue fonts-roboto-unhinted fonts-noto-color-emoji iso-codes
  fonts-league-spartan fonts-yanone-kaffeesatz fonts-sora fonts-play
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
bash "$(dirname "${BASH_SOURCE[0]}")/flags/fetch_flags.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/model/fetch_model.sh"
