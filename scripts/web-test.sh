#!/bin/sh
# Runs the web build's tests in headless Chromium against the native program of build/test.
#   web-test.sh            the site in build/web/site (VORNEL_WEB_SITE: another folder)
# Installs what is missing: Chromium and sqlite3 with apt-get, the test packages with `npm ci` into
# build/web-test (npm's cache there too). Serves the site on a loopback port for the run and stops the
# server however the run ends. Everything the run writes stays under build/web-test; the measured
# figures end in build/web-test/figures.json. VORNEL_WEB_SHOTS=1 also writes docs/screenshots/web_*.png.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SITE="${VORNEL_WEB_SITE:-$ROOT/build/web/site}"
W="$ROOT/build/web-test"
NATIVE="${VORNEL_NATIVE:-$ROOT/build/test/vornel}"

if [ ! -f "$SITE/index.wasm" ]; then
  echo "web-test: no web build in $SITE (run scripts/web.sh first)" >&2
  exit 1
fi
if [ ! -x "$NATIVE" ]; then
  echo "web-test: no native program at $NATIVE (scripts/test.sh builds it)" >&2
  exit 1
fi

# Chromium, sqlite3 (to read the page's store back), Node.js with npm and python3 (the server).
for tool in "${VORNEL_CHROMIUM:-chromium}" sqlite3 npm python3; do
  command -v "$tool" >/dev/null 2>&1 || { "$ROOT/scripts/deps.sh" webtest; break; }
done

# The test packages, from the lock file only; again only when the lock changed.
mkdir -p "$W/node" "$W/tmp"
export npm_config_cache="$W/npm-cache" npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false
if ! cmp -s "$ROOT/tests/web/package-lock.json" "$W/node/package-lock.json" || [ ! -d "$W/node/node_modules" ]; then
  cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$W/node/"
  (cd "$W/node" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
# The tests run beside their packages (Node finds modules from the importing file's folder).
rm -f "$W/node/"*.mjs
cp "$ROOT/tests/web/"*.mjs "$W/node/"

# Chromium and the tests write their temporary files here, not in /tmp.
export TMPDIR="$W/tmp"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
  fi
  rm -rf "$W/tmp" "$W"/profile-* "$W"/native-* "$W"/store-*
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# The build's own server, on a free loopback port.
rm -f "$W/server.log" "$W/figures.json" "$W/results.tap"
# VORNEL_WEB_SERVE: another server program taking the same two options.
SERVE="${VORNEL_WEB_SERVE:-python3 $ROOT/scripts/web-serve.py}"
$SERVE --root "$SITE" --port 0 >"$W/server.log" 2>&1 &
SERVER_PID=$!
URL=""
i=0
while [ $i -lt 300 ]; do
  URL="$(sed -n 's#.*serving \(http://127\.0\.0\.1:[0-9]*/\).*#\1#p' "$W/server.log" | head -n 1)"
  [ -n "$URL" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
  i=$((i + 1))
done
if [ -z "$URL" ]; then
  echo "web-test: the server did not start:" >&2
  cat "$W/server.log" >&2
  exit 1
fi
echo "web-test: $SITE at $URL"

STATUS=0
(cd "$W/node" && VORNEL_ROOT="$ROOT" VORNEL_WEB_SITE="$SITE" VORNEL_WEB_URL="$URL" VORNEL_NATIVE="$NATIVE" VORNEL_WEB_SERVE="$SERVE" \
  node --test --test-concurrency=1 --test-reporter=tap --test-reporter-destination=stdout \
  --test-reporter=tap --test-reporter-destination="$W/results.tap" web.test.mjs) || STATUS=$?

if [ -f "$W/figures.json" ]; then
  echo "== web figures (build/web-test/figures.json)"
  node -e '
    const f = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    const rows = Object.entries(f).map(([k, v]) => [k, String(v.value), v.unit, v.note ?? ""]);
    const w = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
    for (const r of rows) console.log(`${r[0].padEnd(w[0])}  ${r[1].padStart(w[1])} ${r[2].padEnd(w[2])}  ${r[3]}`);
  ' "$W/figures.json"
fi
if [ "$STATUS" -ne 0 ]; then
  echo "web-test: failed:" >&2
  grep -E '^ *not ok ' "$W/results.tap" | sed 's/^ *not ok [0-9]* - /  /' >&2 || true
  exit "$STATUS"
fi
echo "web-test: all passed"
