#!/usr/bin/env bash
# The MCP endpoint's `ping` (answered by the endpoint itself) beside nginx with one worker
# answering `return 200`, both on loopback, both sent the same POST by wrk: requests/s at one
# connection and p99 latency at 64, and the ratios. The editor is the release build, started
# offscreen in a home folder of its own; nginx is installed with apt-get when it is missing and
# runs from a temporary configuration on a free port.
# Both servers run on one core (ZEK_SERVER_CPU, default 1) and wrk on others (ZEK_CLIENT_CPUS,
# default 0), so the two are judged on the same footing on a busy machine too.
#   bash bench/mcp_vs_nginx.sh [seconds per run, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
server_cpu="${ZEK_SERVER_CPU:-1}"
client_cpus="${ZEK_CLIENT_CPUS:-0}"
cmake --preset release >/dev/null
cmake --build --preset release -j2 --target zek-editor >/dev/null
editor="$PWD/build/release/src/zek-editor"

if ! command -v nginx >/dev/null && [ ! -x /usr/sbin/nginx ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq nginx-light >/dev/null ||
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq nginx >/dev/null
fi
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  /usr/bin/python3 -c 'import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

port=$(free_port)
mkdir -p "$work/nginx"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
master_process off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$port;
    location / { return 200; }
  }
}
CONF
taskset -c "$server_cpu" "$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=($!)
nginx_url="http://127.0.0.1:$port/mcp"

mkdir -p "$work/home"
HOME="$work/home" QT_QPA_PLATFORM=offscreen taskset -c "$server_cpu" "$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
mcp_url=
for _ in $(seq 1 300); do
  mcp_url=$(sed -nE 's/.*mcp http: (http:\/\/127\.0\.0\.1:[0-9]+\/mcp).*/\1/p' "$work/editor.log" | head -1)
  [ -n "$mcp_url" ] && break
  sleep 0.1
done
[ -n "$mcp_url" ] || { echo "the editor printed no MCP address:" >&2; cat "$work/editor.log" >&2; exit 1; }
for _ in $(seq 1 50); do
  curl -s -o /dev/null "$nginx_url" && break
  sleep 0.1
done

cat >"$work/ping.lua" <<'LUA'
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Accept"] = "application/json, text/event-stream"
wrk.body = '{"jsonrpc":"2.0","id":1,"method":"ping"}'
LUA

# run URL CONNECTIONS: "requests/s p99-in-µs"
run() {
  local threads=$(($2 < 4 ? $2 : 4)) out
  out=$(taskset -c "$client_cpus" wrk -t "$threads" -c "$2" -d "${seconds}s" --latency -s "$work/ping.lua" "$1")
  if grep -qE 'Non-2xx|Socket errors' <<<"$out"; then
    echo "wrk saw failures against $1:" >&2
    echo "$out" >&2
    exit 1
  fi
  awk '/^Requests\/sec:/ {rps = $2}
       $1 == "99%" {v = $2; u = 1
         if (v ~ /us$/) u = 1; else if (v ~ /ms$/) u = 1000; else if (v ~ /s$/) u = 1000000
         sub(/[a-z]+$/, "", v); p99 = v * u}
       END {printf "%s %.0f\n", rps, p99}' <<<"$out"
}

read -r mcp_rps1 mcp_p99_1 < <(run "$mcp_url" 1)
read -r nginx_rps1 nginx_p99_1 < <(run "$nginx_url" 1)
read -r mcp_rps64 mcp_p99_64 < <(run "$mcp_url" 64)
read -r nginx_rps64 nginx_p99_64 < <(run "$nginx_url" 64)

printf '%-18s %6s %12s %12s\n' server conns "requests/s" "p99 (µs)"
printf '%-18s %6s %12s %12s\n' "mcp ping" 1 "$mcp_rps1" "$mcp_p99_1"
printf '%-18s %6s %12s %12s\n' "nginx return 200" 1 "$nginx_rps1" "$nginx_p99_1"
printf '%-18s %6s %12s %12s\n' "mcp ping" 64 "$mcp_rps64" "$mcp_p99_64"
printf '%-18s %6s %12s %12s\n' "nginx return 200" 64 "$nginx_rps64" "$nginx_p99_64"
# Each ratio is judged on its unrounded value and printed with enough digits to show a miss
# by a hair (0.496 is no 0.50).
awk -v a="$mcp_rps1" -v b="$nginx_rps1" -v c="$mcp_p99_64" -v d="$nginx_p99_64" '
  function verdict(ok) { return ok ? "met" : "MISSED" }
  BEGIN {
    r = a / b; p = c / d
    printf "requests/s at 1 connection, mcp / nginx: %.4fx (goal >= 0.5x: %s)\n", r, verdict(r >= 0.5)
    printf "p99 at 64 connections, mcp / nginx:      %.4fx (goal <= 3x: %s)\n", p, verdict(p <= 3) }'

