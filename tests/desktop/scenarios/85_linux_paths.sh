# Paths as Linux has them: of Tool and tool in one folder, the dropped Tool is what starts;
# a dashboard in a folder with a blank registers itself whole, the session's autostart
# really starts it, and unticking removes exactly its entry; the user's other run entries
# keep every byte.
start_copy() { TRELVIO=$1 start_trelvio; }

run() {
  start_desktop 640x480
  local apps="$WORK/Apps" home="$WORK/My Apps"
  mkdir -p "$apps" "$home" "$XDG_CONFIG_HOME/trelvio"
  for n in Tool tool; do
    printf '#!/bin/sh\ntouch "%s/started-%s"\n' "$WORK" "$n" >"$apps/$n"
    chmod +x "$apps/$n"
  done
  cp "$TRELVIO" "$home/trelvio"
  local others='/opt/CamelTool/Run /home/u/trelvio-notes/sync.sh "/opt/My Tools/Clock"'
  printf '[windows]\nrun=%s\n' "$others" >"$XDG_CONFIG_HOME/trelvio/win.ini"

  check "the dashboard in 'My Apps' opens" start_copy "$home/trelvio"
  check "Tool is dropped" "$XDND_DROP" 420 74 "$apps/Tool"
  settle
  click 420 74 3
  check "a right click starts Tool" wait_file "$WORK/started-Tool"
  check "not its lower-case twin" test ! -e "$WORK/started-tool"

  click $((259 + 1 + 308)) $((40 + 1 + 9))     # tall
  click $((259 + 1 + 12)) $((40 + 1 + 135))    # "Load with Windows"
  dblclick $((259 + 1 + 9)) $((40 + 1 + 9))     # close
  check "it closes" wait_gone "$APP_PID" 30
  check "without an X error" eq "$(grep -c 'X Error' "$WORK/trelvio.log")" 0
  check "App_1 keeps its capital" grep -qx "App_1=$apps/Tool" "$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the run line gains the quoted path, the others keep their bytes" \
    eq "$(grep '^run=' "$XDG_CONFIG_HOME/trelvio/win.ini")" "run=$others \"$home/trelvio\""
  local auto="$XDG_CONFIG_HOME/autostart"
  check "one autostart entry a program" eq "$(ls "$auto" | wc -l)" 4
  local mine
  mine=$(grep -l "^Exec=\"$home/trelvio\"\$" "$auto"/trelvio-run-*.desktop)
  check "the dashboard's entry runs the whole path" test -n "$mine"
  md5sum "$auto"/* | grep -v "$mine" >"$WORK/others.md5"

  # A login: the session starts the autostart entries.
  dex -a >"$WORK/dex.log" 2>&1
  WIN=$(wait_window_named '^Trelvio 3\.10$' 30)
  check "the login starts the dashboard" test -n "$WIN"
  APP_PID=$(xdotool getwindowpid "$WIN" 2>/dev/null)
  check "the copy in 'My Apps'" eq "$(readlink "/proc/$APP_PID/exe")" "$home/trelvio"

  click $((259 + 1 + 12)) $((40 + 1 + 135))    # untick
  dblclick $((259 + 1 + 9)) $((40 + 1 + 9))
  check "it closes again" wait_gone "$APP_PID" 30
  check "the run line is the user's again, byte for byte" \
    eq "$(grep '^run=' "$XDG_CONFIG_HOME/trelvio/win.ini")" "run=$others"
  check "exactly the dashboard's autostart entry is gone" test ! -e "$mine"
  check "the others are untouched" md5sum --quiet -c "$WORK/others.md5"
  check "and no entry was added" eq "$(ls "$auto" | wc -l)" 3
}
