#!/usr/bin/env bash
# Runs inside the lab's app namespace with the mixed household: velmora-cli finds the household,
# switches simulated devices and reports the state it read back, and keeps its exit statuses and
# its JSON form. Usage: cli_lab_check.sh PATH-TO-velmora-cli
set -uo pipefail

cli="${1:?give the path of velmora-cli}"
control="${VELMORA_DEVSIM_CONTROL:?run me through scripts/lab}"
source "$(dirname "$0")/cli_check_support.sh"
# The projects file lives where the window keeps it; this run gets a data folder of its own.
export XDG_DATA_HOME="$work/data"
# No keyring answers here (cli_keyring_check.sh has one), and none of the user's is asked.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/velmora-bus

# --- networks: the lab's one network, offered as a range that can be scanned.
run --json networks
check "networks exits 0" test "$status" -eq 0
check "networks offers the lab's range" \
  test "$(out | jq -c '[.networks[] | [.interface, .range, .scannable, .reason]]')" \
  = '[["eth0","10.77.0.0/24",true,null]]'

# --- scan: without a range the lab's network, with the settings for a network of the machine.
run --json scan
check "scan exits 0" test "$status" -eq 0
check "scan document has its members in order" \
  test "$(out | jq -c 'keys_unsorted')" = '["range","timeoutMs","concurrency","devices"]'
check "scan uses the local settings" \
  test "$(out | jq -c '[.range, .timeoutMs, .concurrency]')" = '["10.77.0.0/24",300,32]'
check "scan finds the whole household in address order" \
  test "$(out | jq -r '[.devices[].ip] | join(" ")')" = \
  "10.77.0.10 10.77.0.11 10.77.0.12 10.77.0.13 10.77.0.14 10.77.0.15 10.77.0.16 10.77.0.20 10.77.0.21 10.77.0.22 10.77.0.23 10.77.0.24 10.77.0.25 10.77.0.26"
check "every device has the documented members in order" \
  test "$(out | jq -c '[.devices[] | keys_unsorted] | unique')" = \
  '[["ip","mac","model","generation","name","protected","firmware","status","error"]]'
check "a later-generation device with its name and channels" \
  test "$(out | jq -c '.devices[] | select(.ip == "10.77.0.26") | [.mac, .model, .generation, .name, .status.channels, .status.unsupported]')" \
  = '["34CDB07D2626","S3SW-002P16EU",3,"Pool pump and filter",[{"id":0,"on":false,"power":0},{"id":1,"on":false,"power":0}],["temperature"]]'
check "a first-generation device has no name" \
  test "$(out | jq -c '.devices[] | select(.ip == "10.77.0.11") | [.generation, .name, .firmware, .status.channels]')" \
  = '[1,null,"20230913-113610/v1.14.0-gcb84623",[{"id":0,"on":true,"power":0}]]'
check "protected devices are flagged and not asked" \
  test "$(out | jq -c '[.devices[] | select(.protected) | [.ip, .status, .error.code]]')" \
  = '[["10.77.0.16",null,"locked"],["10.77.0.24",null,"locked"]]'
check "the protected device saw only the identification" \
  test "$(requests A8032AB12424 | sort -u | tr '\n' ' ')" = "/shelly "

run scan 10.77.0.0/24 --no-status --concurrency 4 --timeout 500
check "text scan without status: one line per device" \
  test "$status" -eq 0 -a "$(out | wc -l)" -eq 14
check "text scan shows address, MAC, model, generation and name" \
  grep -qx '10.77.0.20  A8032AB12020  SNSW-001X16EU  Gen 2  Garage light' "$work/out"
check "progress stays off standard error when it is no terminal" test ! -s "$work/err"

# --- status and switch by address.
run status 10.77.0.12
check "status of a two-channel device" \
  test "$status" -eq 0 -a "$(out | tail -n 2 | tr '\n' '|')" = "  channel 0  Off  0 W|  channel 1  On  0 W|"

check "the plus starts off" test "$(switches A8032AB12020)" = "[false]"
run --json switch 10.77.0.20 0 on
check "switch exits 0" test "$status" -eq 0
check "switch document" \
  test "$(out | jq -c '[keys_unsorted, .channel, .action, .on, .device.status.channels]')" \
  = '[["device","channel","action","on"],0,"on",true,[{"id":0,"on":true,"power":null}]]'
check "the simulated device is on" test "$(switches A8032AB12020)" = "[true]"

run switch 10.77.0.10 0 toggle
check "first-generation toggle prints the state read back" \
  test "$status" -eq 0 -a "$(out | tail -n 1)" = "  channel 0  On"
check "the simulated first-generation device is on" test "$(switches A4CF12F3D101)" = "[true]"

run switch 10.77.0.24 0 off
check "a protected device is not switched without its password" \
  test "$status" -eq 1 -a "$(err)" = "Password protected — no password is known for it: sign in once in the window and let it remember the password, or give one with --password-stdin."
check "the protected device saw no switch request" \
  test "$(requests A8032AB12424 | grep -c -v '^/shelly$')" -eq 0

# --- covers, lights and meters: status shows them, cover and light change them.
run status 10.77.0.13
check "status shows a first-generation roller as a cover" \
  test "$status" -eq 0 -a "$(out | grep -c '^  cover 0  Stopped  Position 50%')" -eq 1
run status 10.77.0.14
check "status shows a dimmer's light with its brightness" \
  test "$status" -eq 0 -a "$(out | tail -n 1)" = "  light 0  Off  Brightness 40%  0 W"
run --json status 10.77.0.15
check "status shows the energy meters" \
  test "$(out | jq -c '[.device.status.meters[] | [.component, .id, .power, .phasePowers]]')" \
  = '[["emeter",0,1830.5,[]],["emeter",1,412,[]]]'
run --json status 10.77.0.22
check "a later-generation cover has the documented members" \
  test "$(out | jq -c '[.device.status | keys_unsorted, (.covers[0] | keys_unsorted)]')" \
  = '[["channels","covers","lights","meters","unsupported"],["id","state","position","power"]]'

run --json light 10.77.0.14 0 70
check "light exits 0" test "$status" -eq 0
check "light document with the light read back" \
  test "$(out | jq -c '[keys_unsorted, .channel, .action, .brightness, .light.on, .light.brightness]')" \
  = '[["device","channel","action","brightness","light"],0,"on",70,true,70]'
run light 10.77.0.25 0 toggle
check "a later-generation light is switched and shown in one line" \
  test "$status" -eq 0 -a "$(out)" = "10.77.0.25  80646FE22525  light 0  Off  Brightness 70%  0 W"

run cover 10.77.0.13 0 close
check "cover exits 0 with one line for the cover read back" \
  test "$status" -eq 0 -a "$(out | wc -l)" -eq 1 -a "$(out | cut -c 1-35)" = "10.77.0.13  E8DB84D44413  cover 0  "
run --json cover 10.77.0.22 0 30
check "cover document" \
  test "$(out | jq -c '[keys_unsorted, .channel, .action, .position, (.cover | keys_unsorted)]')" \
  = '[["device","channel","action","position","cover"],0,"goTo",30,["id","state","position","power"]]'
check "the later-generation cover was sent to 30 once" \
  test "$(requests C049EF8A2222 | grep -c 'GoToPosition.*pos=30')" -eq 1

seen="$(requests D8BFC0105514 | wc -l)"
run light 10.77.0.14 0 101
check "a brightness out of range exits 2 and names it" \
  test "$status" -eq 2 -a "$(head -n 1 "$work/err")" \
  = "The action is on, off, toggle or a brightness from 0 to 100, not “101”."
run cover 10.77.0.13 0 half
check "a cover action that is no position exits 2 and names it" \
  test "$status" -eq 2 -a "$(head -n 1 "$work/err")" \
  = "The action is open, close, stop or a position from 0 to 100, not “half”."
check "a usage error sends nothing" test "$(requests D8BFC0105514 | wc -l)" -eq "$seen"

# --- failures: an address where nobody lives, and usage errors.
run --timeout 500 status 10.77.0.99
check "an unreachable address exits 1 with its text" \
  test "$status" -eq 1 -a "$(err)" = "Device not reachable." -a ! -s "$work/out"
run --json --language de --timeout 500 switch 10.77.0.99 0 on
check "in JSON the failure is the document, in the language asked for" \
  test "$status" -eq 1 -a "$(out | jq -c '.error | [.code, .message]')" \
  = '["unreachable","Gerät nicht erreichbar."]' -a "$(err)" = "Gerät nicht erreichbar."
run switch 10.77.0.20 zero on
check "a usage error exits 2" test "$status" -eq 2 -a ! -s "$work/out"
check "a usage error says what is wrong" \
  grep -q '“zero” is not a channel number' "$work/err"
run
check "no command exits 2" test "$status" -eq 2
curl -sS -o /dev/null -X POST --data '{"kind":"notJson","path":"/shelly"}' \
  "$control/devices/80646FE22525/fault"
run status 10.77.0.25
check "an answer that is no Shelly identification exits 1" \
  test "$status" -eq 1 -a "$(err)" = "No Shelly device answers at 10.77.0.25."
curl -sS -o /dev/null -X DELETE "$control/devices/80646FE22525/faults"

# --- projects: read from the window's file; a channel switched by its name.
mkdir -p "$XDG_DATA_HOME/com.orbanet.velmora"
cat >"$XDG_DATA_HOME/com.orbanet.velmora/projects.json" <<'JSON'
{
  "projects": {
    "activeProjectId": "home-1",
    "projects": [
      {
        "assignments": {
          "34CDB07D2626:1": {"categoryId": "c1", "name": "Pool pump", "roomId": "r1"},
          "C049EF8A2222:cover:0": {"categoryId": null, "name": "Terrace blinds", "roomId": "r1"},
          "80646FE22525:light:0": {"categoryId": null, "name": "Hall", "roomId": null},
          "08B61FC22121:0": {"categoryId": null, "name": "Kettle", "roomId": null}
        },
        "categories": [{"id": "c1", "name": "Pumps"}],
        "devices": [
          {"authEnabled": false, "channelIds": [0, 1], "firmware": null, "generation": 3,
           "ip": "10.77.0.26", "mac": "34CDB07D2626", "model": "S3SW-002P16EU",
           "name": "Pool pump and filter", "vendorId": "shelly"},
          {"authEnabled": false, "channelIds": [0], "firmware": null, "generation": 2,
           "ip": "10.77.0.20", "mac": "08B61FC22121", "model": "SNPL-00112EU",
           "name": "Coffee machine", "vendorId": "shelly"},
          {"authEnabled": false, "channelIds": [], "coverIds": [0], "firmware": null,
           "generation": 2, "ip": "10.77.0.22", "mac": "C049EF8A2222", "model": "SNSW-102P16EU",
           "name": "Living room blinds", "vendorId": "shelly"},
          {"authEnabled": false, "channelIds": [], "lightIds": [0], "firmware": null,
           "generation": 2, "ip": "10.77.0.25", "mac": "80646FE22525", "model": "SNDM-0013US",
           "name": "Hall dimmer", "vendorId": "shelly"}
        ],
        "id": "home-1",
        "name": "Home",
        "rooms": [{"id": "r1", "name": "Garden"}]
      }
    ],
    "version": 1
  }
}
JSON
before="$(sha256sum "$XDG_DATA_HOME/com.orbanet.velmora/projects.json")"
run --json projects
check "projects lists the channels with their names, rooms and categories" \
  test "$status" -eq 0 -a "$(out | jq -c '.projects[0] | [.name, .active, [.devices[0].channels[] | [.channel, .label, .room, .category]]]')" \
  = '["Home",true,[[0,"Pool pump and filter · Channel 1",null,null],[1,"Pool pump","Garden","Pumps"]]]'

run switch --project Home "Pool pump" on
check "switch by name in a project" \
  test "$status" -eq 0 -a "$(switches 34CDB07D2626)" = "[false,true]"
# The file says the kettle lives at .20, but the device there has another MAC.
run switch --project Home Kettle on
check "a device that moved away is not switched" \
  test "$status" -eq 1 -a "$(switches 08B61FC22121)" = "[true]" -a "$(switches A8032AB12020)" = "[true]"
grep -q "another device (A8032AB12020)" "$work/err"
check "the mismatch is named" test $? -eq 0
run switch --project Home Pump on
check "an unknown name exits 2 and lists the candidates" \
  test "$status" -eq 2 -a "$(head -n 1 "$work/err")" \
  = "No channel is named “Pump” in the project Home. Channels: Pool pump and filter · Channel 1, Pool pump, Kettle"
run --json projects
check "projects lists covers and lights apart from the switches" \
  test "$(out | jq -c '[.projects[0].devices[2:][] | [.channels, .covers[].label, .lights[].label]]')" \
  = '[[[],"Terrace blinds"],[[],"Hall"]]'
run cover --project Home "Terrace blinds" open
check "a cover by its name in a project" \
  test "$status" -eq 0 -a "$(requests C049EF8A2222 | grep -c 'Cover.Open')" -eq 1
run light --project Home Hall off
check "a light by its name in a project" \
  test "$status" -eq 0 -a "$(out | cut -c 1-46)" = "10.77.0.25  80646FE22525  light 0  Off  Bright"
run light --project Home "Pool pump" on
check "a switch's name is no light's name" \
  test "$status" -eq 2 -a "$(head -n 1 "$work/err")" \
  = "No channel is named “Pool pump” in the project Home. Channels: Hall"
check "the projects file is only read" \
  test "$(sha256sum "$XDG_DATA_HOME/com.orbanet.velmora/projects.json")" = "$before"

[ "$failures" -eq 0 ]
