#!/usr/bin/env bash
# Runs inside the lab's app namespace with the mixed household and a private keyring
# (tests/unit/platform/with_test_keyring.sh): velmora-cli signs in to protected devices with the
# password that the window stored for their MAC, or with one given on standard input, and never
# switches one without a password. Usage: cli_keyring_check.sh PATH-TO-velmora-cli KEYRING-STORE
set -uo pipefail

cli="${1:?give the path of velmora-cli}"
store="${2:?give the path of keyring_store}"
control="${VELMORA_DEVSIM_CONTROL:?run me through scripts/lab}"
source "$(dirname "$0")/cli_check_support.sh"

# The Plus at .24 (later generation, Digest) and the Shelly 1 at .16 (first generation, Basic).
run --json status 10.77.0.24
check "nothing stored: the protected device is locked" \
  test "$status" -eq 1 -a "$(out | jq -r .error.code)" = locked
check "nothing stored: it saw only the identification" \
  test "$(requests A8032AB12424 | sort -u | tr '\n' ' ')" = "/shelly "

printf 'rack-24\n' | "$store" A8032AB12424 admin
check "the window's way of storing a password worked" test $? -eq 0
run --json status 10.77.0.24
check "the stored password reads the status" \
  test "$status" -eq 0 -a "$(out | jq -c '[.device.protected, .device.status.channels]')" \
  = '[true,[{"id":0,"on":true,"power":0}]]'
run switch 10.77.0.24 0 off
check "the stored password switches" \
  test "$status" -eq 0 -a "$(out | tail -n 1)" = "  channel 0  Off  0 W" -a "$(switches A8032AB12424)" = "[false]"

run --json scan --timeout 1000
check "a scan signs in where the keyring knows the password, and only there" \
  test "$status" -eq 0 -a "$(out | jq -c '[.devices[] | select(.protected) | [.ip, (.status.channels // null), .error.code]]')" \
  = '[["10.77.0.16",null,"locked"],["10.77.0.24",[{"id":0,"on":false,"power":0}],null]]'

# A one-off password on standard input; nothing is stored for the first-generation device.
input=$'boiler-16\n' run --password-stdin switch 10.77.0.16 0 off
check "a password on standard input switches" \
  test "$status" -eq 0 -a "$(switches A4CF12F3D116)" = "[false]"
input=$'wrong\n' run --password-stdin status 10.77.0.16
check "a wrong password exits 1 with its text" \
  test "$status" -eq 1 -a "$(err)" = "The device did not accept the password."
input=$'wrong\n' run --password-stdin switch 10.77.0.16 0 on
check "a wrong password switches nothing" \
  test "$status" -eq 1 -a "$(switches A4CF12F3D116)" = "[false]"
run --password-stdin status 10.77.0.16
check "no password on standard input is a usage error" \
  test "$status" -eq 2 -a "$(head -n 1 "$work/err")" \
  = "--password-stdin expects the password as the first line of standard input."
# Given on standard input, a password wins over the stored one.
input=$'not-the-rack\n' run --password-stdin status 10.77.0.24
check "the password on standard input is the one used" \
  test "$status" -eq 1 -a "$(err)" = "The device did not accept the password."

[ "$failures" -eq 0 ]
