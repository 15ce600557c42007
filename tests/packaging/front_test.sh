#!/usr/bin/env bash
# Two usercenter processes on one PostgreSQL database behind one HAProxy front that speaks TLS,
# all on loopback, with packaging/front/haproxy.cfg as it is shipped. Players sign in and play
# through the front; both processes serve them; one process stops and play goes on.
#   front_test.sh USERCENTER SOURCE_DIR
set -euo pipefail
usercenter=$1
source_dir=$2
haproxy=$(command -v haproxy || echo /usr/sbin/haproxy)
[ -x "$haproxy" ] || { echo "haproxy is not installed"; exit 77; }
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  bash "$source_dir/tests/server/pg_cluster.sh" stop "$work/pg" || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  tail -n 5 "$work"/*.log >&2 || true
  exit 1
}
free_port() {
  local port
  while :; do
    port=$(shuf -i 20000-60000 -n 1)
    # Nothing answers there: free, as far as one can tell before binding it.
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

pg_port=$(free_port)
bash "$source_dir/tests/server/pg_cluster.sh" start "$work/pg" "$pg_port" || fail "PostgreSQL did not start"
database="postgresql://postgres@127.0.0.1:$pg_port/postgres"

start_usercenter() {
  local log=$work/usercenter$1.log
  # Made here: the background shell may not have opened it yet when it is first read.
  : >"$log"
  "$usercenter" --listen 127.0.0.1:0 --database "$database" --trusted-proxy 127.0.0.1 2>"$log" &
  pids+=($!)
  eval "usercenter$1_pid=$!"
  for _ in $(seq 300); do
    backend=$(sed -n 's/.*listening on http:\/\/\(127.0.0.1:[0-9]*\).*/\1/p' "$log")
    [ -n "$backend" ] && return
    sleep 0.05
  done
  fail "usercenter $1 did not start"
}
start_usercenter 1
export LUMBROOK_BACKEND1=$backend
start_usercenter 2
export LUMBROOK_BACKEND2=$backend

# A certificate of its own for "localhost"; clients check it against this very file.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
cat "$work/cert.pem" "$work/key.pem" >"$work/front.pem"
export LUMBROOK_CERT=$work/front.pem

for _ in 1 2 3 4 5; do
  front_port=$(free_port)
  stats_port=$(free_port)
  export LUMBROOK_FRONT=127.0.0.1:$front_port LUMBROOK_STATS=127.0.0.1:$stats_port
  "$haproxy" -f "$source_dir/packaging/front/haproxy.cfg" -db >"$work/haproxy.log" 2>&1 &
  haproxy_pid=$!
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://$LUMBROOK_STATS/stats" && break
    kill -0 "$haproxy_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$haproxy_pid" 2>/dev/null && break
done
pids+=("$haproxy_pid")
kill -0 "$haproxy_pid" 2>/dev/null || fail "haproxy did not start"
front=https://localhost:$front_port

# The front speaks TLS only, with the certificate it was given.
curl -s --max-time 5 "http://127.0.0.1:$front_port/lumbrook/time.jsp" >/dev/null &&
  fail "plain HTTP answered on the TLS front"
curl -sf --max-time 5 "https://localhost:$front_port/lumbrook/time.jsp" >/dev/null 2>&1 &&
  fail "an unknown certificate was accepted"

# One arena command through the front: prints its Login-Result, and "cookie C" after a sign-in.
# HAProxy sends header names in lower case, as HTTP allows.
arena() {
  local name=$1 password=$2 command=$3
  curl -s --cacert "$work/cert.pem" --max-time 10 -D - -o /dev/null -X POST \
    -H "Login-Version: 5.52" -H "Login-UserName: $name" -H "Login-Password: $password" \
    -H "Login-Charset: GBK" --data-binary "cmd=$command&stage=0" "$front/pavorel/" | tr -d '\r' |
    sed -n 's/^Login-Result: //Ip; s/^Login-Cookie: /cookie /Ip'
}

players=(front1 front2 front3)
declare -A cookie wins
for name in "${players[@]}"; do
  "$usercenter" admin --database "$database" --test-hooks add-user "$name" "secret-$name" >/dev/null
  answer=$(arena "$name" "secret-$name" load)
  cookie[$name]=$(sed -n 's/^cookie //p' <<<"$answer")
  [ ${#cookie[$name]} = 32 ] || fail "sign-in of $name through the front: $answer"
  wins[$name]=0
done

# Rounds of won games, each player's requests spread over both processes; the shared database
# keeps one count per player whichever process took a request.
play_round() {
  for name in "${players[@]}"; do
    opened=$(arena "$name" "${cookie[$name]}" "newgame&opponent=0")
    [ "$opened" = "ok ${wins[$name]}" ] || fail "$name newgame: '$opened', expected ok ${wins[$name]}"
    reported=$(arena "$name" "${cookie[$name]}" "gameover&opponent=0&result=1&black=false")
    wins[$name]=$((wins[$name] + 1))
    [ "$(cut -d'|' -f2 <<<"${reported#ok }")" = "${wins[$name]}" ] ||
      fail "$name gameover: '$reported', expected ${wins[$name]} net wins"
  done
}
for _ in 1 2 3 4; do play_round; done

# Both processes served players (column 8 of the statistics is the sessions served).
served() { curl -s "http://$LUMBROOK_STATS/stats;csv" | awk -F, -v s="$1" '$1 == "usercenters" && $2 == s {print $8}'; }
one=$(served usercenter1)
two=$(served usercenter2)
[ "${one:-0}" -gt 0 ] && [ "${two:-0}" -gt 0 ] || fail "requests served: $one and $two"
echo "front: 12 games by 3 players over TLS; sessions served: usercenter1 $one, usercenter2 $two"

# One process stops: the front sends everything to the other and no game is lost.
kill "$usercenter1_pid"
for _ in 1 2; do play_round; done
echo "front: 6 more games with usercenter1 stopped; net wins ${wins[front1]} ${wins[front2]} ${wins[front3]}"
