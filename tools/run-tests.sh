#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test.
# ZEK_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=${ZEK_JOBS:-$(nproc)}
# The pinned packages of the agent interoperability test, when the lock file is newer.
interop=src/mcp_http/tests/interop
if [ ! "$interop/node_modules/.package-lock.json" -nt "$interop/package-lock.json" ]; then
  npm ci --prefix "$interop" --no-audit --no-fund
fi
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
