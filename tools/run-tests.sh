#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test, then prints how
# long the build and the tests took.
# ZEK_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=${ZEK_JOBS:-$(nproc)}
# The pinned packages of the interoperability tests (agent servers, exported files, PSD round
# trips), when a lock file is newer than what is installed.
for lock in src/mcp_http/tests/interop/package-lock.json editor/formats/tests/interop/package-lock.json \
  editor/formats/tests/psd_peers/package-lock.json; do
  dir=$(dirname "$lock")
  if [ ! "$dir/node_modules/.package-lock.json" -nt "$lock" ]; then
    npm ci --prefix "$dir" --no-audit --no-fund
  fi
done
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s", b - a }'; }
start=$(now)
# Each library and test program compiled in batches of files: a fresh build parses shared headers far less often.
cmake --preset test -DZEK_UNITY=ON
cmake --build --preset test -j "$jobs"
built=$(now)
status=0
ctest --preset test -j "$jobs" || status=$?
tested=$(now)
echo "build: $(elapsed "$start" "$built") wall; tests: $(elapsed "$built" "$tested") wall"
exit "$status"
