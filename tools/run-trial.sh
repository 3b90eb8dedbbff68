#!/usr/bin/env bash
# Local trial run: the stand-in registry on 127.0.0.1 with its sample records, and the window
# pointed at it through a settings file in a temporary config folder (the user's own settings
# and credential store are left alone; the stand-in expects an empty user and password).
set -euo pipefail
build=${1:-build}
port=${VODAV19_STUB_PORT:-18080}
here=$(cd "$(dirname "$0")/.." && pwd)

config=$(mktemp -d)
stub=
cleanup() {
    [ -n "$stub" ] && kill "$stub" 2>/dev/null || true
    rm -rf "$config"
}
trap cleanup EXIT

# The stand-in says it listens once the port is its own; until then (or if it ends instead)
# the window is not started, so it never talks to whatever else holds the port.
started="$config/stub-started"
"$build/tools/registry-stub/registry-stub" --port "$port" \
    --seed "$here/tools/registry-stub/seed.json" >"$started" &
stub=$!
for ((tenths = 0; ; ++tenths)); do
    grep -q '^registry-stub listening on ' "$started" && break
    if ! kill -0 "$stub" 2>/dev/null || ((tenths == 600)); then
        echo "run-trial: the stand-in registry did not start on 127.0.0.1:$port, so the window" \
            "stays closed. If another program holds port $port, choose another one:" \
            "VODAV19_STUB_PORT=<port> make run" >&2
        exit 1
    fi
    sleep 0.1
done
mkdir -p "$config/KSN"
printf '[registry]\nbaseAddress=http://127.0.0.1:%s/datasnap/rest/ZuravOrevaror\nuser=\n' "$port" \
    >"$config/KSN/Vodav19.conf"
echo "Stand-in registry on http://127.0.0.1:$port (doctor CRM 12345-SP)"
# The doctors work under a Brazilian locale: dates are typed and shown as dd/mm/yyyy. Another
# locale can be tried with VODAV19_LOCALE (the date checks then follow its order and separator).
locale=${VODAV19_LOCALE:-pt_BR.UTF-8}
LANG="$locale" LC_ALL="$locale" XDG_CONFIG_HOME="$config" "$build/client/RedodovoVedor19"
