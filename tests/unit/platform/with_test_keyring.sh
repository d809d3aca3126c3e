#!/usr/bin/env bash
# Runs a command inside a private D-Bus session whose Secret Service is a gnome-keyring-daemon
# with a fresh login keyring, unlocked with a test password. Nothing of the user's own session
# or keyring is touched: home, data and runtime folders are temporary.
#
#   with_test_keyring.sh COMMAND [ARG...]
set -euo pipefail

for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with_test_keyring: $tool is missing (scripts/bootstrap installs it)" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
# The daemon must not find a display to put prompts on.
unset DISPLAY WAYLAND_DISPLAY

exec dbus-run-session -- bash -c '
  printf "%s" "velmora-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' with_test_keyring "$@"
