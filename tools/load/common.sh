# Shared by the load scripts: a store, the service on a free loopback port, and signed-in users.
# Source it after setting bin, store_kind and here; it sets work and store, start_service sets
# started_port, make_users exports USERS; everything is cleaned up on exit.
work=$(mktemp -d /tmp/usercenter-load-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  # What the services logged besides their start and one line per request: store failures.
  cat "$work"/server*.log 2>/dev/null | grep -v -e ' ms$' -e 'listening on' -e 'pictures' | sort | uniq -c || true
  # Requests answered with a server error, by path.
  cat "$work"/server*.log 2>/dev/null | awk '$4 >= 500 && / ms$/ {print "  HTTP", $4, $2, $3}' | sort | uniq -c || true
  [ "$store_kind" = sqlite ] || "$here/../../tests/server/pg_cluster.sh" stop "$work/pg" || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$store_kind" = sqlite ]; then
  store=(--data "$work/data")
else
  pgport=$((20000 + RANDOM % 20000))
  chmod 755 "$work"  # the cluster belongs to the postgres user under root
  # Durable settings, as in production: fsync on.
  PG_DURABLE=1 "$here/../../tests/server/pg_cluster.sh" start "$work/pg" "$pgport"
  store=(--database "postgresql://postgres@127.0.0.1:$pgport/postgres")
fi

# Starts one more service on a free port; prints its port.
start_service() {
  log=$work/server${#pids[@]}.log
  "$bin" --listen 127.0.0.1:0 "${store[@]}" 2>"$log" &
  pids+=($!)
  local found=
  for _ in $(seq 100); do
    found=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$log" 2>/dev/null || true)
    [ -n "$found" ] && break
    sleep 0.05
  done
  started_port=$found
}

# Accounts made with the light hash cost: sign-in is by cookie during the measurement anyway.
# Writes "name cookie" lines for n users to $work/users.
make_users() {
  local n=$1 port=$2
  for i in $(seq "$n"); do "$bin" admin "${store[@]}" --test-hooks add-user "bench$i" "secret$i" >/dev/null; done
  for i in $(seq "$n"); do
    # Each from its own loopback address: the service budgets password checks per address.
    cookie=$(curl -s --interface "127.0.1.$i" -D - -o /dev/null -X POST -H "Login-Version: 5.52" -H "Login-UserName: bench$i" \
      -H "Login-Password: secret$i" -H "Login-Charset: GBK" --data-binary "cmd=load&stage=0" \
      "http://127.0.0.1:$port/pavorel/" | tr -d '\r' | sed -n 's/^Login-Cookie: //p')
    [ -n "$cookie" ] || { echo "bench$i was not signed in" >&2; exit 1; }
    echo "bench$i $cookie" >>"$work/users"
  done
  export USERS=$work/users LOAD_DIR=$here
}
