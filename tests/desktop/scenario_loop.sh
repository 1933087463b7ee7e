# The scenario loop of the desktop suites, sourced by tests/desktop/run.sh and
# tests/windows/run.sh.
#
# run_scenarios SUITE_DIR [NAME...]: each scenario of SUITE_DIR/scenarios (all, or those
# named) in a shell of its own (scenario.sh) with a folder of its own for temporary files,
# at most SCENARIO_SECONDS (300) long: one that takes longer is ended with everything it
# started, and counts as failed. Calls before_scenario NAME and after_scenario NAME where
# the caller defines them. Expects OUT and RESULTS (a line "pass" or "fail" per check);
# each scenario's seconds go to OUT/seconds. Prints the tally, LABEL first; true when
# nothing failed.
run_scenarios() {
  local dir=$1 label=$2 scenario name tmp status started list=() limit=${SCENARIO_SECONDS:-300}
  shift 2
  local runner
  runner=$(dirname "${BASH_SOURCE[0]}")/scenario.sh
  if [ $# -gt 0 ]; then
    for name in "$@"; do list+=("$dir/scenarios/${name%.sh}.sh"); done
  else
    list=("$dir"/scenarios/*.sh)
  fi
  local suite_started=$SECONDS
  for scenario in "${list[@]}"; do
    name=$(basename "$scenario" .sh)
    echo "- $name"
    if [ ! -f "$scenario" ]; then
      echo "  FAIL there is no scenario $name"
      echo fail >>"$RESULTS"
      continue
    fi
    declare -F before_scenario >/dev/null && before_scenario "$name"
    tmp=$(mktemp -d /tmp/trelvio-scenario.XXXXXX)
    started=$SECONDS
    SCENARIO=$name SCENARIO_FILE=$scenario TMPDIR=$tmp \
      timeout -k 15 "$limit" bash "$runner"
    status=$?
    case $status in
      0|3) ;;
      124|137)
        echo "  FAIL $name did not end within $limit s"
        echo fail >>"$RESULTS" ;;
      *)
        echo "  FAIL $name ended before its end (status $status)"
        echo fail >>"$RESULTS" ;;
    esac
    echo "$name $((SECONDS - started))" >>"$OUT/seconds"
    rm -rf "$tmp"
    declare -F after_scenario >/dev/null && after_scenario "$name"
  done
  local passed failed
  passed=$(grep -c pass "$RESULTS")
  failed=$(grep -c fail "$RESULTS")
  echo "$label: $passed passed, $failed failed, in $((SECONDS - suite_started)) s"
  [ "$failed" = 0 ]
}
