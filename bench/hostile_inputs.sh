#!/usr/bin/env bash
# Hostile files and requests against the release editor, started offscreen in a home folder of
# its own, through the official MCP SDK client (long names, raced and odd export targets and a
# busy window among them): how long each holds the UI thread, the editor's
# peak memory beside the document's pixel bytes, a start with a hostile settings.json and the
# end on SIGTERM with unsaved changes, as one table (bench/hostile_inputs.mjs). The pictures
# and PSDs that only the window imports are timed by BM_ImportHostile* in zek_bench.
#   bash bench/hostile_inputs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j2 --target zek-editor zek_bench >/dev/null
node bench/hostile_inputs.mjs "$PWD/build/release/src/zek-editor"
ZEK_HOSTILE_INPUTS="$PWD" build/release/bench/zek_bench --benchmark_filter='BM_ImportHostile'
