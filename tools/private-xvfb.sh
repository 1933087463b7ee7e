# A private X server for one run of a suite or a measurement; sourced by tests/desktop/lib.sh,
# tests/windows/run.sh and the scripts under bench/ and tools/ that measure on one.
#
# start_private_xvfb FOLDER WxHxDEPTH [XVFB_OPTION...]: Xvfb on the display that
# TRELVIO_TEST_DISPLAY names (":N" or "N"), else on one it picks itself (-displayfd), so that
# runs side by side never meet. Its output goes to FOLDER/xvfb.log. Sets XVFB_PID and
# exports DISPLAY once the server answers; false, with a line on standard error, when the
# display is taken or the server is not up within XVFB_START_SECONDS (30). XVFB_WRAPPER
# runs the server under a tool of its own (a profiler, whose pid is then the server's).
#
# -noreset: a server resets when its last client leaves (a passing xprop), and refuses
# connections meanwhile.
start_private_xvfb() {
  local folder=$1 screen=$2 number=${TRELVIO_TEST_DISPLAY:-} secs=${XVFB_START_SECONDS:-30}
  local wrapper
  read -r -a wrapper <<<"${XVFB_WRAPPER:-}"
  shift 2
  number=${number#:}
  XVFB_PID=
  if [ -n "$number" ]; then
    if xdpyinfo -display ":$number" >/dev/null 2>&1; then
      echo "private Xvfb: display :$number (TRELVIO_TEST_DISPLAY) is in use" >&2
      return 1
    fi
    "${wrapper[@]}" Xvfb ":$number" -screen 0 "$screen" -nolisten tcp -noreset "$@" \
      >"$folder/xvfb.log" 2>&1 &
  else
    "${wrapper[@]}" Xvfb -displayfd 5 -screen 0 "$screen" -nolisten tcp -noreset "$@" \
      5>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  fi
  XVFB_PID=$!
  local end=$(( $(date +%s%N) / 1000000 + secs * 1000 ))
  while :; do
    [ -z "$number" ] && [ -s "$folder/display" ] && number=$(cat "$folder/display")
    # Ours, not another one's that answered while ours gave up on the display.
    if [ -n "$number" ] && xdpyinfo -display ":$number" >/dev/null 2>&1 &&
       kill -0 "$XVFB_PID" 2>/dev/null; then
      export DISPLAY=:$number
      return 0
    fi
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "private Xvfb: ended at its start: $(tail -1 "$folder/xvfb.log")" >&2
      wait "$XVFB_PID" 2>/dev/null
      XVFB_PID=
      return 1
    fi
    if [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ]; then
      echo "private Xvfb: no display within $secs s" >&2
      stop_private_xvfb
      return 1
    fi
    sleep 0.05
  done
}

# stop_private_xvfb: ends the server start_private_xvfb started and waits for it, 10 s at
# most, so that the next one may take its display.
stop_private_xvfb() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  local end=$(( $(date +%s%N) / 1000000 + 10000 ))
  while kill -0 "$XVFB_PID" 2>/dev/null &&
        ! grep -q '^State:.*zombie' "/proc/$XVFB_PID/status" 2>/dev/null; do
    if [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ]; then
      kill -KILL "$XVFB_PID" 2>/dev/null
      break
    fi
    sleep 0.05
  done
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}
