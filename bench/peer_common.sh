# Sourced by the *_peer.sh scripts: builds the benchmarks in the release configuration, makes a
# scratch folder ($work, removed on exit) and runs one of our benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j3 --target zek_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ours NAME [VAR=VALUE…]: the best real time in ms of benchmark NAME over $ZEK_PEER_RUNS runs
# (default 3; a shared machine's load only ever adds time), run with those variables set.
ours() {
  local name=$1
  shift
  env "$@" build/release/bench/zek_bench --benchmark_filter="^$name(/|\$)" --benchmark_format=json \
    --benchmark_repetitions="${ZEK_PEER_RUNS:-3}" |
    /usr/bin/python3 -c 'import json, sys
runs = [b["real_time"] for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration"]
print(min(runs))'
}

# best_ms RUNS COMMAND…: the best wall time in ms of RUNS runs of the command, its output dropped.
best_ms() {
  local runs=$1 best= start elapsed
  shift
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}
