#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the editor need and this
# machine lacks. Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  # toolchain: clang 14 with libstdc++ (g++ brings it, and still compiles the code), the sanitizer
  # and libFuzzer runtimes (a package of their own, only recommended by clang's), lld
  clang libclang-rt-14-dev g++ lld cmake ninja-build pkg-config ccache
  # the layout check of the sources (tools/check-format.sh)
  clang-format
  # user interface, with Qt's own translations of its dialogs' texts
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev fonts-ipafont-gothic
  # engine libraries
  nlohmann-json3-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libwebp-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libx264-dev
  libboost-dev libboost-system-dev libcurl4-openssl-dev libsodium-dev libspdlog-dev
  libsqlite3-dev libbrotli-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool wrk
  # outside readers of the exports (tests) and the encoders they are timed against (benchmarks)
  gifsicle tiled ffmpeg imagemagick
  # the outside reader of the PSD round trips (ImageMagick writes PSD files for them too)
  python3-psd-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js with npm runs the interoperability tests; a machine may already carry its own build.
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
