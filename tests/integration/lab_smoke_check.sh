#!/usr/bin/env bash
# Runs inside the lab's app namespace with the mixed household: proves that devices of both
# generations identify themselves and switch, that a silent address times out instead of being
# refused, and that the control endpoint sets and clears a fault.
set -euo pipefail

control="${VELMORA_DEVSIM_CONTROL:?run me through scripts/lab}"
failures=0

check() {
  local what="$1"
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}

get() { curl -sS --max-time 5 "$1"; }
status_of() { curl -s -o /dev/null -w '%{http_code}' --max-time 5 "$1"; }

# The app side sees exactly one network besides loopback.
check "one network besides loopback" \
  test "$(ip -4 -o addr show | grep -vc ' lo ')" -eq 1

# First generation: SHSW-1 at .10, off at start.
check "first generation identifies" \
  test "$(get http://10.77.0.10/shelly | jq -r '[.type, .mac, (.gen // "none")] | join(" ")')" \
  = "SHSW-1 A4CF12F3D101 none"
check "first generation switches on" \
  test "$(get 'http://10.77.0.10/relay/0?turn=on' | jq .ison)" = true
check "first generation status shows it" \
  test "$(get http://10.77.0.10/status | jq '.relays[0].ison')" = true
check "control endpoint reads the switch state" \
  test "$(get "$control/devices/a4:cf:12:f3:d1:01" | jq -c .switches)" = "[true]"

# Later generation: Plus 1 at .20, off at start.
check "later generation identifies" \
  test "$(get http://10.77.0.20/shelly | jq -r '[.model, .gen, .auth_en] | join(" ")')" \
  = "SNSW-001X16EU 2 false"
check "later generation switches on" \
  test "$(get 'http://10.77.0.20/rpc/Switch.Set?id=0&on=true' | jq .was_on)" = false
check "later generation toggles" \
  test "$(get 'http://10.77.0.20/rpc/Switch.Toggle?id=0' | jq .was_on)" = true
check "later generation status shows it" \
  test "$(get http://10.77.0.20/rpc/Shelly.GetStatus | jq '."switch:0".output')" = false

# A password-protected device answers /shelly and refuses the rest.
check "protected device answers /shelly" test "$(status_of http://10.77.0.24/shelly)" = 200
check "protected device refuses status" \
  test "$(status_of http://10.77.0.24/rpc/Shelly.GetStatus)" = 401

# Nobody lives at .99: the connection attempt times out (curl 28), it is not refused (curl 7).
silent=0
curl -s -o /dev/null --connect-timeout 1 --max-time 2 http://10.77.0.99/shelly || silent=$?
check "silent address times out" test "$silent" -eq 28

# The control endpoint sets a fault, and clearing it lets a retry succeed.
curl -sS -o /dev/null -X POST --data '{"kind":"status","status":500,"path":"/shelly"}' \
  "$control/devices/A8032AB12020/fault"
check "fault set through the control endpoint" \
  test "$(status_of http://10.77.0.20/shelly)" = 500
curl -sS -o /dev/null -X DELETE "$control/devices/A8032AB12020/faults"
check "fault cleared through the control endpoint" \
  test "$(status_of http://10.77.0.20/shelly)" = 200

[ "$failures" -eq 0 ]
