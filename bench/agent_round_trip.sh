#!/usr/bin/env bash
# An agent's 4-pixel drawPixels round trip beside a ping round trip, through the official MCP
# SDK client (the one the interoperability tests pin) against the release editor, started
# offscreen in a home folder of its own: the medians of each and their ratio; then listTools and
# read_pixels (24² to 64²) over the WebSocket bridge beside HTTP, with the ratio. The client and
# the editor share two cores (ZEK_BENCH_CPUS, default 0,1), so a busy machine moves both
# figures alike.
#   bash bench/agent_round_trip.sh [calls of each, default 500]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j2 --target zek-editor >/dev/null
taskset -c "${ZEK_BENCH_CPUS:-0,1}" node bench/agent_round_trip.mjs "$PWD/build/release/src/zek-editor" "${1:-500}"
