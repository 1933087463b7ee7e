# The cursors: the pointing hand over the dashboard, the open hand while the caption is
# held, and the pointing hand again after the release, every time.
cursor_is() {  # cursor_is "XHOT YHOT": polls the X server's cursor
  local got=
  for _ in $(seq 40); do
    got=$("$CURSOR_PROBE" | cut -d' ' -f1,2)
    [ "$got" = "$1" ] && return 0
    sleep 0.05
  done
  echo "       expected hot spot '$1', got '$got'" >&2
  return 1
}

run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  [ -n "$WIN" ] || return  # nothing to drive
  xdotool mousemove 300 100
  check "the pointing hand over the dashboard" cursor_is "5 0"
  local i
  for i in 1 2; do
    # Apart by more than the double-click time, so each press is a press of its own.
    xdotool mousemove 300 100 sleep 0.6 mousemove 400 50 sleep 0.1 mousedown 1
    check "caption held ($i): the open hand" cursor_is "0 0"
    xdotool mouseup 1
    check "released ($i): the pointing hand" cursor_is "5 0"
  done
}
