# Helpers for the desktop scenarios: a private X server with a window manager, the real
# program, the mouse through xdotool, the window manager's view through xprop/xwininfo,
# and pixels from screenshots. Sourced by run.sh for each scenario.

# start_desktop WxH: a private Xvfb and openbox, private config and runtime folders.
start_desktop() {
  local size=${1:-640x480}
  WORK=$(mktemp -d /tmp/trelvio-desktop.XXXXXX)
  export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$WORK/display")
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
  SHOTS=0
}

stop_desktop() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  kill "$WM_PID" "$XVFB_PID" 2>/dev/null
  wait "$WM_PID" "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}

# start_trelvio: the real program; sets APP_PID and WIN (the dashboard's X window).
start_trelvio() {
  "$TRELVIO" "$@" >"$WORK/trelvio.log" 2>&1 &
  APP_PID=$!
  WIN=$(wait_window_named '^Trelvio 3\.10$')
  [ -n "$WIN" ]
}

# wait_window_named REGEX [SECONDS]: the first visible window whose name matches.
wait_window_named() {
  local re=$1 secs=${2:-10} w
  for _ in $(seq $((secs * 20))); do
    w=$(xdotool search --onlyvisible --name "$re" 2>/dev/null | head -1)
    # A moment for the window manager and the program to finish showing it.
    [ -n "$w" ] && { sleep 0.6; echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}

wait_file() {  # wait_file PATH [SECONDS]
  for _ in $(seq $(( ${2:-10} * 20 ))); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

wait_gone() {  # wait_gone PID [SECONDS]
  for _ in $(seq $(( ${2:-10} * 20 ))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  return 1
}

# geometry WIN: "X Y W H" of the window's outer rectangle on the screen.
geometry() {
  # Without a window xwininfo would wait for a click that never comes.
  [ -n "$1" ] || { echo "- - - -"; return 1; }
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# shot NAME: a screenshot of the whole screen, kept under the output folder.
shot() {
  SHOTS=$((SHOTS + 1))
  LAST_SHOT=$OUT/${SCENARIO}-$(printf %02d $SHOTS)-$1.png
  import -window root "$LAST_SHOT" 2>/dev/null
}

# pixel X Y: the colour at a screen point in the last screenshot, as RRGGBB.
pixel() {
  convert "$LAST_SHOT" -format "%[hex:p{$1,$2}]" info: 2>/dev/null | cut -c1-6
}

# wait_pixel X Y RRGGBB [SECONDS]: screenshots until the point shows the colour.
wait_pixel() {
  for _ in $(seq $(( ${4:-5} * 4 ))); do
    shot wait
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.2
  done
  echo "       ($1, $2) shows $(pixel "$1" "$2"), not $3" >&2
  return 1
}

click() {  # click X Y [BUTTON]
  xdotool mousemove "$1" "$2" sleep 0.1 click "${3:-1}"
  sleep 0.4
}

dblclick() { xdotool mousemove "$1" "$2" sleep 0.1 click --repeat 2 --delay 80 1; sleep 0.4; }

# drag X0 Y0 X1 Y1: press at the first point, move in steps, release at the second.
drag() {
  xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1
  local i
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 )) sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
}

key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

# check DESCRIPTION COMMAND...: one assertion of a scenario.
check() {
  local what=$1; shift
  if "$@"; then
    echo "  ok   $what"
    echo pass >>"$RESULTS"
  else
    echo "  FAIL $what"
    echo fail >>"$RESULTS"
    FAILED=1
  fi
}

eq() { [ "$1" = "$2" ] || { echo "       expected '$2', got '$1'" >&2; return 1; }; }

# wait_for SECONDS COMMAND...: polls until the command succeeds; false when time runs out.
wait_for() {
  local secs=$1; shift
  for _ in $(seq $((secs * 20))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

# wait_geometry WIN "X Y W H" [SECONDS]: waits until the window's outer rectangle is that.
wait_geometry() {
  local want=$2 secs=${3:-5}
  for _ in $(seq $((secs * 20))); do [ "$(geometry "$1")" = "$want" ] && return 0; sleep 0.05; done
  echo "       expected geometry '$want', got '$(geometry "$1")'" >&2
  return 1
}
