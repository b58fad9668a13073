#!/usr/bin/env bash
# Installs what is missing, builds the editor in the release configuration (nothing else: no
# benchmarks) and starts it. ZEK_JOBS caps the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=${ZEK_JOBS:-$(nproc)}
echo "Building the editor; a first build takes some minutes, later ones only what changed."
cmake --preset release
cmake --build --preset release -j "$jobs" --target zek-editor
exec ./build/release/src/zek-editor "$@"
