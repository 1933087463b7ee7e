#!/usr/bin/env bash
# One desktop scenario in a shell of its own, for the loop in scenario_loop.sh: SCENARIO
# names it and SCENARIO_FILE is its file. Screenshots of a passing one are removed (unless
# KEEP_SHOTS is set), the program's log of a failing one is kept under OUT. Exits 0 when
# every check passed, 3 when one failed.
set -u
FAILED=0
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$SCENARIO_FILE"

finish() {
  [ -n "${FINISHED:-}" ] && return
  FINISHED=1
  if [ "$FAILED" = 0 ]; then
    [ -z "${KEEP_SHOTS:-}" ] && rm -f "$OUT/$SCENARIO"-*.png
  else
    cp "$WORK/trelvio.log" "$OUT/$SCENARIO-trelvio.log" 2>/dev/null
  fi
  stop_desktop
}
# Out of time: the loop's timeout ends the scenario's processes, and this shell tidies up.
trap 'FAILED=1; finish; exit 124' TERM
# Ended early (a desktop that did not start): tidied up all the same.
trap finish EXIT

run
finish
[ "$FAILED" = 0 ] || exit 3
