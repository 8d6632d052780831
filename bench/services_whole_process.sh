#!/usr/bin/env bash
# The whole velmor-services process against nginx, measured from outside with wrk: the 13-byte reply of
# `GET /game/readvip` over 1, 8 and 64 kept TLS connections, both servers on the same four cores with
# the services' own certificate, wrk on the next three. Each round measures the services, then nginx, at
# each count; the medians of the rounds are printed last, with the median of the rounds' ratios
# (services / nginx, each of one round: the two measured a few seconds apart share the machine's load).
#   bench/services_whole_process.sh [ROUNDS] [SECONDS]   (default 3 rounds of 5 s per measure)
# Needs wrk and nginx (Debian: apt-get install wrk nginx-light); says so and measures the services
# alone when nginx is missing. Builds build/release's velmor-services when it is not there
# (VELMOR_SERVICES_BIN=FILE measures another build of it, to set two side by side). Stops the processes
# it started, by their ids, when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
seconds=${2:-5}
counts=(1 8 64)

if ! command -v wrk > /dev/null 2>&1; then
  echo "services_whole_process: wrk is not installed (Debian: apt-get install wrk); nothing measured"
  exit 0
fi
nginx=""
for p in /usr/sbin/nginx /usr/local/sbin/nginx /usr/bin/nginx; do
  [ -x "$p" ] && nginx=$p && break
done
[ -n "$nginx" ] || echo "services_whole_process: nginx is not installed (Debian: apt-get install nginx-light); the services are measured alone, with no ratio"

bin=${VELMOR_SERVICES_BIN:-build/release/velmor-services}
if [ ! -x "$bin" ] && [ -z "${VELMOR_SERVICES_BIN:-}" ]; then
  source scripts/ccache-env
  cmake --preset release > /dev/null
  cmake --build --preset release --target velmor_services_app > /dev/null
fi

# The cores this shell may use, in order: the servers on the first four, wrk on the next three.
mapfile -t cores < <(python3 -c 'import os; print("\n".join(str(c) for c in sorted(os.sched_getaffinity(0))))')
if [ "${#cores[@]}" -lt 7 ]; then
  echo "services_whole_process: needs 7 usable cores, has ${#cores[@]}"
  exit 1
fi
server_cores="${cores[0]},${cores[1]},${cores[2]},${cores[3]}"
client_cores="${cores[4]},${cores[5]},${cores[6]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-whole.XXXXXX")
services_pid="" nginx_pid=""
stop() {
  if [ -n "$services_pid" ]; then
    kill "$services_pid" 2> /dev/null || true
    wait "$services_pid" 2> /dev/null || true
  fi
  if [ -n "$nginx_pid" ]; then
    kill -QUIT "$nginx_pid" 2> /dev/null || true
    wait "$nginx_pid" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

mkdir -p "$work/data"
taskset -c "$server_cores" "$bin" --data "$work/data" --content "$PWD/content" --port 0 \
  > "$work/services.log" 2>&1 &
services_pid=$!
for _ in $(seq 100); do
  [ -s "$work/data/endpoints.json" ] && break
  sleep 0.1
done
if [ ! -s "$work/data/endpoints.json" ]; then
  echo "services_whole_process: velmor-services did not start:"
  cat "$work/services.log"
  exit 1
fi
services_url=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["web"])' "$work/data/endpoints.json")

if [ -n "$nginx" ]; then
  nginx_port=$(free_port)
  # The same reply, with the same type and certificate.
  cat > "$work/nginx.conf" << EOF
daemon off;
master_process on;
worker_processes 4;
pid $work/nginx.pid;
error_log $work/nginx-error.log error;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 1000000;
  keepalive_timeout 60s;
  client_body_temp_path $work;
  proxy_temp_path $work;
  fastcgi_temp_path $work;
  uwsgi_temp_path $work;
  scgi_temp_path $work;
  server {
    listen 127.0.0.1:$nginx_port ssl;
    ssl_certificate $work/data/server.pem;
    ssl_certificate_key $work/data/server.key;
    ssl_protocols TLSv1.2 TLSv1.3;
    location = /game/readvip { default_type application/json; return 200 '{"code":4001}'; }
  }
}
EOF
  taskset -c "$server_cores" "$nginx" -p "$work/" -c "$work/nginx.conf" &
  nginx_pid=$!
  for _ in $(seq 50); do
    curl -sk -o /dev/null "https://127.0.0.1:$nginx_port/game/readvip" && break
    sleep 0.1
  done
fi

# Requests per second of one wrk run against the URL with c connections.
measure() {
  local url=$1 c=$2 threads=$(($2 < 3 ? $2 : 3))
  taskset -c "$client_cores" wrk -t "$threads" -c "$c" -d "${seconds}s" "$url/game/readvip" 2> /dev/null |
    awk '/^Requests\/sec:/ { print $2 }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A ours theirs ratios
echo "load before: $(uptime)"
for r in $(seq "$rounds"); do
  for c in "${counts[@]}"; do
    mine=$(measure "$services_url" "$c")
    ours[$c]="${ours[$c]:-} $mine"
    line="round $r, $c connections: services $mine/s"
    if [ -n "$nginx" ]; then
      other=$(measure "https://127.0.0.1:$nginx_port" "$c")
      theirs[$c]="${theirs[$c]:-} $other"
      ratio=$(awk -v a="$mine" -v b="$other" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
      ratios[$c]="${ratios[$c]:-} $ratio"
      line="$line, nginx $other/s, ratio $ratio"
    fi
    echo "$line"
  done
done
echo "load after: $(uptime)"
for c in "${counts[@]}"; do
  # shellcheck disable=SC2086
  mine=$(median ${ours[$c]})
  if [ -n "$nginx" ]; then
    # shellcheck disable=SC2086
    other=$(median ${theirs[$c]})
    # shellcheck disable=SC2086
    ratio=$(median ${ratios[$c]})
    echo "$c connections: services $mine/s, nginx $other/s, ratio $ratio (medians of $rounds rounds)"
  else
    echo "$c connections: services $mine/s (median of $rounds; nginx not installed)"
  fi
done
