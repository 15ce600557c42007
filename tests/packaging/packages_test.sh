#!/usr/bin/env bash
# Builds both Debian packages from a finished build, checks their contents and dependencies,
# unpacks them into a temporary root and runs the programs from there, and lets lintian judge
# them (errors fail; warnings are printed).
#   packages_test.sh BUILD_DIR PACKAGED_STARTUP_TEST
set -euo pipefail
build=$1
startup_test=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
client=$(ls "$work"/out/lumbrook_*.deb)
service=$(ls "$work"/out/lumbrook-usercenter_*.deb)

# Contents: where the Filesystem Hierarchy Standard, desktop menus and software centres look.
dpkg-deb -c "$client" | awk '{print $6}' | sed 's#^\./#/#' >"$work/client.list"
dpkg-deb -c "$service" | awk '{print $6}' | sed 's#^\./#/#' >"$work/service.list"
while read -r list path; do
  grep -qx "$path" "$work/$list.list" || fail "$path missing from the $list package"
done <<'LIST'
client /usr/games/pavorel
client /usr/games/vestra
client /usr/share/applications/lumbrook.desktop
client /usr/share/metainfo/org.lumbrook.Lumbrook.metainfo.xml
client /usr/share/icons/hicolor/16x16/apps/lumbrook.png
client /usr/share/icons/hicolor/48x48/apps/lumbrook.png
client /usr/share/icons/hicolor/256x256/apps/lumbrook.png
client /usr/share/lumbrook/IMAGES_S/WOOD.JPG
client /usr/share/lumbrook/WEB/SCREENSHOT_THUMBNAIL.GIF
client /usr/share/lumbrook/SOUNDS/MOVE.WAV
client /usr/share/man/man1/vestra.1.gz
client /usr/share/man/man6/pavorel.6.gz
client /usr/share/doc/lumbrook/copyright
service /usr/bin/usercenter
service /lib/systemd/system/lumbrook-usercenter.service
service /etc/default/lumbrook-usercenter
service /usr/share/man/man1/usercenter.1.gz
service /usr/share/doc/lumbrook-usercenter/copyright
LIST
if grep -q 'bin/usercenter$' "$work/client.list"; then fail "usercenter in the client package"; fi

# Dependencies come from dpkg-shlibdeps: the libraries the programs really link.
client_depends=$(dpkg-deb -f "$client" Depends)
service_depends=$(dpkg-deb -f "$service" Depends)
for need in libc6 libqt6core6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins; do
  [[ $client_depends == *"$need"* ]] || fail "lumbrook does not depend on $need: $client_depends"
done
for need in libc6 libpq5 libsqlite3-0 libsodium23 adduser; do
  [[ $service_depends == *"$need"* ]] || fail "lumbrook-usercenter does not depend on $need: $service_depends"
done
dpkg-deb -I "$service" conffiles | grep -qx /etc/default/lumbrook-usercenter ||
  fail "the service options are not a conffile"

root=$work/root
dpkg-deb -x "$client" "$root"
dpkg-deb -x "$service" "$root"

# The unit starts the program where the package put it, with the pictures where the client's
# package put them.
unit=$root/lib/systemd/system/lumbrook-usercenter.service
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
[ -x "$root$(awk '{print $1}' <<<"$exec_start")" ] || fail "unit starts a missing program: $exec_start"
pictures=$(sed -n 's/.*--pictures \([^ ]*\).*/\1/p' <<<"$exec_start")
[ -d "$root$pictures/IMAGES_S" ] || fail "unit's pictures folder $pictures is not the client's"

# The packaged engine searches exactly as the built one.
nodes() { "$1" bench | sed -n 's/^Total nodes: //p'; }
packaged=$(nodes "$root/usr/games/vestra")
built=$(nodes "$build/bin/vestra")
[ -n "$packaged" ] && [ "$packaged" = "$built" ] || fail "bench nodes $packaged, built $built"
echo "vestra bench from the package: $packaged nodes"

# Usage on --help; a wrong option is refused with exit code 2.
for path in games/vestra bin/usercenter; do
  program=${path#*/}
  "$root/usr/$path" --help >"$work/help" && grep -q '^Usage: ' "$work/help" || fail "$program --help"
  set +e
  "$root/usr/$path" --no-such-option >/dev/null 2>"$work/err"
  code=$?
  set -e
  [ "$code" = 2 ] && grep -q -- --no-such-option "$work/err" ||
    fail "$program --no-such-option: exit $code, $(cat "$work/err")"
  zcat "$root/usr/share/man/man1/$program.1.gz" | grep -q '^\.TH' || fail "$program.1 is no manual page"
done

# The service serves board pictures from the client package's data, as its unit tells it to.
# The log is made first: the background shell may not have opened it when it is first read.
: >"$work/service.log"
"$root/usr/bin/usercenter" --listen 127.0.0.1:0 --data "$work/data" \
  --pictures "$root/usr/share/lumbrook" 2>"$work/service.log" &
service_pid=$!
port=""
for _ in $(seq 200); do
  port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/service.log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { kill "$service_pid"; fail "usercenter did not start: $(cat "$work/service.log")"; }
type=$(curl -s -o /dev/null -w '%{http_code} %{content_type}' \
  "http://127.0.0.1:$port/pub/board.jsp?size=2&board=1&pieces=2&fen=rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR%20w")
kill "$service_pid"
wait "$service_pid" 2>/dev/null || true
[ "$type" = "200 image/png" ] || fail "board picture from the packaged service: $type"

# The client's own start-up against the unpacked tree.
LUMBROOK_PACKAGE_ROOT=$root "$startup_test" || fail "start-up from the package"

# lintian: errors fail the test, warnings are shown.
for deb in "$client" "$service"; do
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -q '^E: ' "$work/lintian.log"; then fail "lintian errors in $(basename "$deb")"; fi
done

du -k "$client" "$service" | sed 's#'"$work"'/out/##'
echo "packages: OK"
