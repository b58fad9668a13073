#!/usr/bin/env bash
# Requests per second and p50/p99 latency of the MCP endpoint for `ping` (answered by the
# server) and a relayed `tools/list` (answered by a fake editor), at 1 and 64 connections.
# Uses the release build's agent_test_server and wrk.
#   bash bench/agent_transport.sh [seconds per run, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
cmake --preset release >/dev/null
cmake --build --preset release -j3 --target agent_test_server >/dev/null
server=build/release/src/agent_test_server

work=$(mktemp -d)
coproc SERVER { "$server" --home "$work"; }
trap 'kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r ready <&"${SERVER[0]}"
url=$(printf '%s' "$ready" | sed -E 's/.*"mcpUrl":"([^"]+)".*/\1/')

for method in ping tools/list; do
  cat >"$work/${method//\//_}.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.body = '{"jsonrpc":"2.0","id":1,"method":"$method"}'
LUA
done

printf '%-12s %6s %12s %10s %10s\n' method conns "requests/s" p50 p99
for method in ping tools/list; do
  for conns in 1 64; do
    threads=$((conns < 4 ? conns : 4))
    out=$(wrk -t "$threads" -c "$conns" -d "${seconds}s" --latency \
      -s "$work/${method//\//_}.lua" "$url")
    rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
    p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
    p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
    errors=$(awk '/Non-2xx|Socket errors/ {print}' <<<"$out")
    printf '%-12s %6s %12s %10s %10s %s\n' "$method" "$conns" "$rps" "$p50" "$p99" "$errors"
  done
done
