#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test, then prints how
# long the build and the tests took.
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
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s", b - a }'; }
start=$(now)
cmake --preset test
cmake --build --preset test -j "$jobs"
built=$(now)
status=0
ctest --preset test -j "$jobs" || status=$?
tested=$(now)
echo "build: $(elapsed "$start" "$built") wall; tests: $(elapsed "$built" "$tested") wall"
exit "$status"
