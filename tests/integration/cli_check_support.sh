# Sourced by the command-line checks that run in the lab: a scratch folder, the check counter and
# the helpers that run the tool and ask the simulated devices what they saw. Expects $cli and
# $control to be set.

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LANGUAGE=en
failures=0

check() {
  local what="$1"
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}

# Runs the tool with standard input from $input (empty unless set), keeping standard output,
# standard error and the exit status apart.
run() {
  printf '%s' "${input:-}" | "$cli" "$@" >"$work/out" 2>"$work/err"
  status=$?
  input=""
}
out() { cat "$work/out"; }
err() { cat "$work/err"; }
switches() { curl -sS --max-time 5 "$control/devices/$1" | jq -c .switches; }
requests() { curl -sS --max-time 5 "$control/devices/$1/requests" | jq -r '.[]'; }
