# Helpers for the desktop scenarios: a private X server with a window manager, the real
# program, the mouse through xdotool, the window manager's view through xprop/xwininfo,
# and pixels from screenshots. Sourced by run.sh for each scenario.
#
# Nothing here waits a fixed time in the hope that something has happened: every helper
# waits for the state it needs (the program idle after its input, a window shown and
# still, a pixel of its colour), so a machine under load only makes a scenario slower.

. "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-xvfb.sh"

# xwininfo without a window to describe waits for a click on one, which never comes on
# the test display: refused here, and every look bounded.
xwininfo() {
  local a prev="" named=""
  for a in "$@"; do
    case $prev in
      -id) [[ $a =~ ^(0x0*[1-9a-fA-F][0-9a-fA-F]*|[1-9][0-9]*)$ ]] && named=1 ;;
      -name) [ -n "$a" ] && named=1 ;;
    esac
    [ "$a" = -root ] && named=1
    prev=$a
  done
  [ -n "$named" ] || { echo "xwininfo: no window named in '$*'" >&2; return 1; }
  timeout 10 xwininfo "$@"
}
export -f xwininfo

# start_desktop WxH [XVFB_OPTION...]: a private Xvfb (on the display TRELVIO_TEST_DISPLAY
# names, else one of its own choosing) and a window manager (openbox, or the one
# DESKTOP_WM names: icewm, i3, fixed, fixed-silent, fixed-margin), private config and
# runtime folders.
# OPENBOX_FREE_KEYS names openbox key bindings to leave out ("A-space A-F4"), for the
# dashboard to answer them. Where the desktop does not come up the scenario ends there,
# failed: none of its checks could mean anything.
start_desktop() {
  start_server_and_wm "$@" && return 0
  echo "  FAIL the test desktop did not start"
  echo fail >>"$RESULTS"
  FAILED=1
  exit 3
}
start_server_and_wm() {
  local size=${1:-640x480} wm=${DESKTOP_WM:-openbox}
  shift || true
  unset DISPLAY  # nothing of the scenario reaches any other display
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/trelvio-desktop.XXXXXX")
  export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME" "$WORK/no-programs"
  chmod 700 "$XDG_RUNTIME_DIR"
  SHOTS=0 WM_PID= APP_PID=
  start_private_xvfb "$WORK" "${size}x24" "$@" || return 1
  if [ "$wm" = openbox ]; then
    start_wm || return 1
  else
    start_window_manager "$wm" || return 1
    WM_PID=$!
    wait_for 30 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || return 1
  fi
  wait_wm_managing
}

# A window manager here starts no program: its menus, keys and buttons would start them
# on the test display (a browser after a failed right click and the next Return). Its
# PATH is a folder with nothing in it, and its menus and keys are empty or left out.
# wm_env COMMAND...: WM_ENV is the command so; run in the background as it is (not in a
# function's subshell), its pid is the window manager's.
wm_env() { WM_ENV=(env "PATH=$WORK/no-programs" "$@"); }

# openbox_config: the system's openbox configuration without the bindings that start
# programs or that OPENBOX_FREE_KEYS names, and a root menu with nothing in it; the path of
# the configuration.
openbox_config() {
  mkdir -p "$XDG_CONFIG_HOME/openbox"
  python3 - /etc/xdg/openbox/rc.xml "$XDG_CONFIG_HOME/openbox/rc.xml" ${OPENBOX_FREE_KEYS:-} <<'PY'
import sys
import xml.etree.ElementTree as ET
ns = "http://openbox.org/3.4/rc"
ET.register_namespace("", ns)
tree = ET.parse(sys.argv[1])
free = set(sys.argv[3:])
for parent in list(tree.getroot().iter()):
    for bind in list(parent):
        if bind.tag not in ("{%s}keybind" % ns, "{%s}mousebind" % ns):
            continue
        starts = any(a.get("name", "").lower() == "execute" for a in bind.iter("{%s}action" % ns))
        if starts or bind.get("key") in free:
            parent.remove(bind)
tree.write(sys.argv[2], encoding="utf-8", xml_declaration=True)
PY
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<openbox_menu xmlns="http://openbox.org/3.4/menu">' '<menu id="root-menu" label="-"/>' \
    '</openbox_menu>' >"$XDG_CONFIG_HOME/openbox/menu.xml"
  echo "$XDG_CONFIG_HOME/openbox/rc.xml"
}

# start_wm [OPENBOX OPTIONS]: openbox on DISPLAY; sets WM_PID. Returns once it has named
# itself and is still running. An openbox that could not open the display has quit, and a
# scenario without a window manager would go on and fail later for no reason of its own,
# so it is started again.
start_wm() {
  local tries end config
  config=$(openbox_config)
  for tries in 1 2 3 4 5; do
    wm_env "$(command -v openbox)" --sm-disable --config-file "$config" "$@"
    "${WM_ENV[@]}" >>"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    end=$(( $(date +%s%N) / 1000000 + 30000 ))
    while kill -0 "$WM_PID" 2>/dev/null && [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
      sleep 0.05
    done
    kill -0 "$WM_PID" 2>/dev/null && return 1
    wait "$WM_PID" 2>/dev/null
    echo "       openbox ended at its start (try $tries): $(tail -1 "$WORK/openbox.log")" >&2
    wait_for 5 xprop -root
  done
  return 1
}

# wait_wm_managing: until the window manager has finished starting and manages windows.
# It names itself before that, and a window mapped in between may never be shown (the
# program would wait for it for ever): a probe window is shown until the window manager
# lists it (a probe mapped too early is lost too, so another one follows), then closed.
wait_wm_managing() {
  local probe tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    xmessage -name trelvio-probe -geometry +0+0 probe >/dev/null 2>&1 &
    probe=$!
    wait_for 3 bash -c 'xprop -root _NET_CLIENT_LIST | grep -q "window id # 0x"' && break
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
  done
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  wait_for 30 bash -c '! xprop -root _NET_CLIENT_LIST | grep -q "window id # 0x"'
}

# start_window_manager NAME: in the background, its output in $WORK/NAME.log.
start_window_manager() {
  case $1 in
    openbox) wm_env "$(command -v openbox)" --sm-disable --config-file "$(openbox_config)" ;;
    icewm)
      # Without its task bar, whose clock and meters would keep the desktop from settling;
      # no menu on the desktop's buttons, and menus and keys of its own with nothing in them.
      mkdir -p "$HOME/.icewm"
      printf '%s\n' ShowTaskBar=0 DesktopMenuButton=0 DesktopWinListButton=0 \
        DesktopWinMenuButton=0 >"$HOME/.icewm/preferences"
      local f
      for f in menu programs toolbar keys; do : >"$HOME/.icewm/$f"; done
      wm_env ICEWM_PRIVCFG="$HOME/.icewm" "$(command -v icewm)" ;;
    i3)
      # Its own configuration, without a bar, key bindings or the first-start wizard.
      printf 'font pango:monospace 8\nfocus_follows_mouse no\n' >"$WORK/i3.config"
      wm_env "$(command -v i3)" -c "$WORK/i3.config" ;;
    fixed) wm_env "$FIXED_WM" ;;  # refuses every move
    fixed-silent) wm_env "$FIXED_WM" --silent ;;  # without a word
    # as XWayland's window manager in weston: a change before the first map goes to 32, 32
    fixed-margin) wm_env "$FIXED_WM" --silent --unmapped-to-margin ;;
    *) echo "start_desktop: unknown window manager $1" >&2; return 1 ;;
  esac
  "${WM_ENV[@]}" >"$WORK/$1.log" 2>&1 &
}

# end_processes PID...: asks them to end (a stopped one is let go on first), waits 5 s at
# most, then kills what is left, and reaps those that are children of this shell.
end_processes() {
  local p pids=() end
  for p in "$@"; do [ -n "$p" ] && pids+=("$p"); done
  [ ${#pids[@]} -gt 0 ] || return 0
  kill -TERM "${pids[@]}" 2>/dev/null
  kill -CONT "${pids[@]}" 2>/dev/null
  end=$(( $(date +%s%N) / 1000000 + 5000 ))
  for p in "${pids[@]}"; do
    until ended "$p"; do
      [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ] && { kill -KILL "$p" 2>/dev/null; break; }
      sleep 0.05
    done
  done
  wait "${pids[@]}" 2>/dev/null
  return 0
}
# ended PID: true once the process is gone or a zombie waiting to be reaped.
ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*zombie' "/proc/$1/status" 2>/dev/null; }

# wait_exit PID [SECONDS]: until a child of this shell ends; sets STATUS to its exit
# status, or to "running" (and kills it) when it had not ended in time.
wait_exit() {
  if wait_for "${2:-30}" ended "$1"; then
    wait "$1" 2>/dev/null
    STATUS=$?
  else
    STATUS=running
    end_processes "$1"
  fi
}

stop_desktop() {
  end_processes "${APP_PID:-}"
  end_processes "${WM_PID:-}"
  stop_private_xvfb
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
  return 0
}

# start_trelvio: the real program; sets APP_PID and WIN (the dashboard's X window).
start_trelvio() {
  "$TRELVIO" "$@" >"$WORK/trelvio.log" 2>&1 &
  APP_PID=$!
  WIN=$(wait_window_named '^Trelvio 3\.10$')
  [ -n "$WIN" ]
}

# wait_window_named REGEX [SECONDS]: the first visible window whose name matches, once it
# is mapped, the window manager has stopped placing it and the program is idle (painted).
wait_window_named() {
  local re=$1 secs=${2:-30} w
  w=$(poll_output "$secs" first_window_named "$re") || return 1
  wait_for "$secs" viewable "$w" || return 1
  wait_still "$w" "$secs"
  settle
  echo "$w"
}

first_window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# poll_output SECONDS COMMAND...: the first non-empty output of the command, polled.
poll_output() {
  local secs=$1 out; shift
  local end=$(( $(date +%s%N) / 1000000 + secs * 1000 ))
  while :; do
    out=$("$@" 2>/dev/null)
    [ -n "$out" ] && { echo "$out"; return 0; }
    [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# wait_still WIN [SECONDS]: until the window's rectangle is the same in three looks in a row.
wait_still() {
  local last="" now same=0 secs=${2:-30}
  local end=$(( $(date +%s%N) / 1000000 + secs * 1000 ))
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
    now=$(geometry "$1" 2>/dev/null)
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ $same -ge 2 ] && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.05
  done
  return 1
}

# The context switches of all threads of the given processes: the sum moves whenever one
# of them runs.
runs_of() {
  local p files=()
  for p in "$@"; do files+=(/proc/"$p"/task/*/status); done
  cat "${files[@]}" 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'
}
# Whether every thread of the given processes sleeps: one waiting for a processor has not
# run either, but it is not done.
asleep() {
  local p
  for p in "$@"; do
    grep -h '^State:' /proc/"$p"/task/*/status 2>/dev/null | grep -qv -e 'S (sleeping)' -e 'Z (zombie)' && return 1
  done
  return 0
}

# settle [MARK]: waits until the program (APP_PID) has handled what it was sent: it has run
# since MARK (what runs_of gave before the input), and then it, the window manager and the
# X server have all slept through 150 ms (a window manager may hold input back while it
# decides what a click means to it). At most 20 s; at once when the program is not running.
settle() {
  local pid=${APP_PID:-} mark=${1:-}
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  local desk=("$pid" ${WM_PID:-} ${XVFB_PID:-})
  local end=$(( $(date +%s%N) / 1000000 + 20000 )) now before
  if [ -n "$mark" ]; then
    # Woken by the input, or by its one-second tick at the latest.
    while [ "$(runs_of "$pid")" = "$mark" ] && [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.02
    done
  fi
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
    before=$(runs_of "${desk[@]}")
    sleep 0.15
    now=$(runs_of "${desk[@]}")
    [ "$now" = "$before" ] && asleep "${desk[@]}" && return 0
    kill -0 "$pid" 2>/dev/null || return 0
  done
  return 0
}

wait_file() { wait_for "${2:-30}" test -e "$1"; }  # wait_file PATH [SECONDS]

# wait_gone PID [SECONDS]: until the process has ended (a child of ours is reaped first).
wait_gone() { [ -n "$1" ] && wait_for "${2:-30}" ended "$1"; }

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
  shot wait
  local end=$(( $(date +%s%N) / 1000000 + ${4:-30} * 1000 ))
  until [ "$(pixel "$1" "$2")" = "$3" ]; do
    if [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ]; then
      echo "       ($1, $2) shows $(pixel "$1" "$2"), not $3" >&2
      return 1
    fi
    sleep 0.05
    import -window root "$LAST_SHOT" 2>/dev/null
  done
}

# sees X Y RRGGBB [X Y RRGGBB]...: true once a screenshot shows each point in its colour;
# the screen is taken again until it does, 30 s at most. The last picture taken (by shot,
# else a new one) is taken anew, and is what was seen.
sees() {
  local end=$(( $(date +%s%N) / 1000000 + 30000 )) want got i args=("$@")
  if [ -n "${LAST_SHOT:-}" ]; then import -window root "$LAST_SHOT" 2>/dev/null; else shot seen; fi
  while :; do
    want="" got=""
    for ((i = 0; i < ${#args[@]}; i += 3)); do
      want+="${args[i + 2]} "
      got+="$(pixel "${args[i]}" "${args[i + 1]}") "
    done
    [ "$got" = "$want" ] && return 0
    if [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ]; then
      echo "       expected '$want', got '$got' in $LAST_SHOT" >&2
      return 1
    fi
    sleep 0.05
    import -window root "$LAST_SHOT" 2>/dev/null
  done
}

# Input, each step waiting until the program has handled it.
move() {  # move X Y
  local mark; mark=$(runs_of "${APP_PID:-0}")
  xdotool mousemove "$1" "$2"
  settle "$mark"
}

click() {  # click X Y [BUTTON]
  move "$1" "$2"
  local mark; mark=$(runs_of "${APP_PID:-0}")
  xdotool click "${3:-1}"
  settle "$mark"
}

# Two clicks 80 ms apart, well inside the double-click time.
dblclick() {
  move "$1" "$2"
  local mark; mark=$(runs_of "${APP_PID:-0}")
  xdotool click --repeat 2 --delay 80 1
  settle "$mark"
}

# drag X0 Y0 X1 Y1 [BUTTON]: press at the first point, move in steps, release at the second.
drag() {
  local b=${5:-1} i mark
  move "$1" "$2"
  mark=$(runs_of "${APP_PID:-0}")
  xdotool mousedown "$b"
  settle "$mark"
  for i in 1 2 3 4 5 6 7 8; do
    move $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 ))
  done
  mark=$(runs_of "${APP_PID:-0}")
  xdotool mouseup "$b"
  settle "$mark"
}

key() {
  local mark; mark=$(runs_of "${APP_PID:-0}")
  xdotool key --clearmodifiers "$@"
  settle "$mark"
}

# activate WIN: gives the window the focus and waits until the window manager says so.
activate() {
  xdotool windowactivate "$1" 2>/dev/null
  wait_eq "$1" 30 xdotool getactivewindow
}

# check DESCRIPTION COMMAND...: one assertion of a scenario; its status is the command's.
check() {
  local what=$1; shift
  if "$@"; then
    echo "  ok   $what"
    echo pass >>"$RESULTS"
  else
    echo "  FAIL $what"
    echo fail >>"$RESULTS"
    FAILED=1
    return 1
  fi
}

# after STATUS COMMAND...: the command, once the step it follows (whose status is given)
# has happened; false without it, so that a check of a change back never passes where
# nothing changed.
after() {
  local status=$1; shift
  [ "$status" = 0 ] || { echo "       the step before did not happen" >&2; return 1; }
  "$@"
}

eq() { [ "$1" = "$2" ] || { echo "       expected '$2', got '$1'" >&2; return 1; }; }

# wait_for SECONDS COMMAND...: polls until the command succeeds; false when time runs out.
# Timed by the clock, not by a count of tries, so slow tries under load do not shorten it.
wait_for() {
  local secs=$1; shift
  local end=$(( $(date +%s%N) / 1000000 + secs * 1000 ))
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# wait_geometry WIN "X Y W H" [SECONDS]: waits until the window's outer rectangle is that,
# and the program has taken in the news of it.
wait_geometry() { wait_eq "$2" "${3:-30}" geometry "$1" && settle; }

# wait_eq EXPECTED SECONDS COMMAND...: until the command prints EXPECTED.
wait_eq() {
  local want=$1 secs=$2; shift 2
  local end=$(( $(date +%s%N) / 1000000 + secs * 1000 )) got
  while :; do
    got=$("$@" 2>/dev/null)
    [ "$got" = "$want" ] && return 0
    if [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ]; then
      echo "       expected '$want', got '$got'" >&2
      return 1
    fi
    sleep 0.05
  done
}

# wait_position WIN "X Y" [SECONDS]: until the window's outer top-left is there, and the
# program has taken in the news of it.
wait_position() { wait_eq "$2" "${3:-30}" position "$1" && settle; }
position() { geometry "$1" | cut -d' ' -f1,2; }

# alt_drag X0 Y0 X1 Y1: the window manager's own move, a drag with Alt held.
alt_drag() {
  xdotool mousemove "$1" "$2" sleep 0.1 keydown alt sleep 0.1 mousedown 1 sleep 0.1
  local i
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 )) sleep 0.05
  done
  xdotool mouseup 1 sleep 0.1 keyup alt
  sleep 0.3
}

# ini_value KEY: the value of KEY in the dashboard's settings file.
ini_value() {
  sed -n "s/^$1=//p" "$XDG_CONFIG_HOME/trelvio/trelvio.ini" 2>/dev/null | tr -d '\r' | head -1
}

# wait_window_gone WIN [SECONDS]: until the window is unmapped or destroyed. A window that
# never was (an empty WIN: it did not open) is not gone.
wait_window_gone() {
  [ -n "$1" ] || { echo "       no window to see go" >&2; return 1; }
  wait_for "${2:-30}" bash -c "! xwininfo -id '$1' | grep -q IsViewable"
}

# region_sum X Y W H: a checksum of a part of the last screenshot.
region_sum() {
  convert "$LAST_SHOT" -crop "${3}x${4}+${1}+${2}" +repage rgb:- 2>/dev/null | md5sum | cut -c1-32
}

# sees_region X Y W H SUM [SECONDS]: true once a screenshot shows that part of the screen
# as region_sum saw it before (SUM); taken again until it does, 30 s at most.
sees_region() {
  local end=$(( $(date +%s%N) / 1000000 + ${6:-30} * 1000 ))
  if [ -n "${LAST_SHOT:-}" ]; then
    import -window root "$LAST_SHOT" 2>/dev/null
  else
    shot region
  fi
  until [ "$(region_sum "$1" "$2" "$3" "$4")" = "$5" ]; do
    if [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ]; then
      echo "       ${3}x$4 at ($1, $2) is not as it was, in $LAST_SHOT" >&2
      return 1
    fi
    sleep 0.05
    import -window root "$LAST_SHOT" 2>/dev/null
  done
}

# Parts of the dashboard at its first place, (259, 40), that change only when something
# happens to them: the caption, the launcher panel with its spin buttons, and the grey
# corner under the clock (the clock and the gauge's figures change on their own).
declare -A DASHBOARD_PART=(
  [caption]="260 41 320 20" [panel]="379 64 194 22" [corner]="500 112 75 25")
# remember_parts: a screenshot, and each part's sum in it, for sees_part.
remember_parts() {
  local part
  declare -gA PART_SUM=()
  shot parts
  for part in "${!DASHBOARD_PART[@]}"; do
    PART_SUM[$part]=$(region_sum ${DASHBOARD_PART[$part]})
  done
}
# sees_part NAME: the screen shows that part as remember_parts saw it (30 s at most).
sees_part() { sees_region ${DASHBOARD_PART[$1]} "${PART_SUM[$1]}"; }
# shows_part NAME: the last screenshot shows it so, at one look.
shows_part() {
  [ "$(region_sum ${DASHBOARD_PART[$1]})" = "${PART_SUM[$1]}" ] ||
    { echo "       the $1 is not as it was in $LAST_SHOT" >&2; return 1; }
}

# after_tick: returns just after the program's next wake of its own (its one-second tick:
# nothing else may happen meanwhile), so that a look taken soon after comes before the
# tick that follows, which repaints the clock and the gauge.
after_tick() {
  settle
  local mark; mark=$(runs_of "$APP_PID")
  wait_for 3 woken_since "$mark"
}
woken_since() { [ "$(runs_of "$APP_PID")" != "$1" ]; }

# click_until X Y SECONDS COMMAND...: clicks once a second, for a window that takes clicks
# only once it has caught up with the window manager, until the command succeeds.
click_until() {
  local x=$1 y=$2 secs=$3; shift 3
  local end=$(( $(date +%s%N) / 1000000 + secs * 1000 ))
  while :; do
    click "$x" "$y"
    wait_for 1 "$@" && return 0
    [ "$(( $(date +%s%N) / 1000000 ))" -ge "$end" ] && return 1
  done
}
