#!/usr/bin/env bash
# tools/run-trial.sh on a port another program holds, and on a free one. The window is a stand-in
# that notes it was started and asks the registry it was pointed at for the system record, so
# no display is needed.
#   tst_runtrial.sh <tools/run-trial.sh> <registry-stub executable>
set -uo pipefail
trial=$1
stub_exe=$2

work=$(mktemp -d)
holder=
cleanup() {
    [ -n "$holder" ] && kill "$holder" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A build folder with the real stand-in and a window that records being started.
mkdir -p "$work/build/tools/registry-stub" "$work/build/client"
ln -s "$stub_exe" "$work/build/tools/registry-stub/registry-stub"
cat >"$work/build/client/RedodovoVedor19" <<'WINDOW'
#!/usr/bin/env bash
conf="$XDG_CONFIG_HOME/KSN/Vodav19.conf"
cp "$conf" "$WINDOW_LOG.conf"
port=$(sed -n 's|^baseAddress=http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$conf")
exec 3<>"/dev/tcp/127.0.0.1/$port" || exit 0
printf 'GET /datasnap/rest/ZuravOrevaror/Sistema/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic Og==\r\nConnection: close\r\n\r\n' >&3
head -n 1 <&3 >"$WINDOW_LOG"
WINDOW
chmod +x "$work/build/client/RedodovoVedor19"
export WINDOW_LOG="$work/window"

# Another program on the port: a stand-in of its own, started until one gets a free port.
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 40000))
    "$stub_exe" --port "$port" >"$work/holder.out" 2>/dev/null &
    holder=$!
    for _ in $(seq 600); do
        grep -q listening "$work/holder.out" || ! kill -0 "$holder" 2>/dev/null && break
        sleep 0.1
    done
    kill -0 "$holder" 2>/dev/null && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    holder=
done
[ -n "$holder" ] || fail "no port to hold"

VODAV19_STUB_PORT=$port "$trial" "$work/build" >"$work/taken.out" 2>"$work/taken.err"
status=$?
[ "$status" -ne 0 ] || fail "run-trial.sh succeeded with port $port taken"
grep -q "port $port" "$work/taken.err" || fail "no message naming port $port: $(cat "$work/taken.err")"
[ ! -e "$work/window" ] && [ ! -e "$work/window.conf" ] ||
    fail "the window was started against the program holding port $port"
grep -q "Stand-in registry on" "$work/taken.out" && fail "announced a stand-in that is not running"

# The same port once it is free: the window starts, pointed at a stand-in that answers.
kill "$holder"
wait "$holder" 2>/dev/null
holder=
VODAV19_STUB_PORT=$port "$trial" "$work/build" >"$work/free.out" 2>"$work/free.err" ||
    fail "run-trial.sh failed on the free port $port: $(cat "$work/free.err")"
grep -q "baseAddress=http://127.0.0.1:$port/" "$work/window.conf" || fail "window not pointed at $port"
grep -q '^HTTP/1.1 200' "$work/window" || fail "the stand-in did not answer: $(cat "$work/window")"
grep -q "Stand-in registry on http://127.0.0.1:$port" "$work/free.out" || fail "no announcement"
echo PASS
