# A dashboard saved tall comes back where it was saved, at its full height, under a window
# manager that puts a window asked to change before its first map at its frame's margin
# (32, 32), as XWayland's window manager in weston does: the window is made at its final
# size and place before it is first mapped, and the close saves where it was.
tall_at_its_place() {  # tall_at_its_place SIZE HEIGHT
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[Coordinates]\nX=300\nY=200\n[Settings]\nSize=%s\n' "$1" >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "Size=$1: the dashboard opens" start_trelvio
  [ -n "$WIN" ] || return
  check "Size=$1: where it was saved, $2 high" wait_geometry "$WIN" "300 200 322 $2" 10
  shot "size-$1"
  # Its caption where it was saved, the panel's grey at its bottom row, the desktop's
  # black below it.
  check "Size=$1: it shows there" sees 361 210 000080 361 $((200 + $2 - 4)) C0C0C0 361 $((200 + $2 + 4)) 000000
  kill -TERM "$APP_PID"
  check "Size=$1: SIGTERM ends it" wait_gone "$APP_PID" 10
  check "Size=$1: the save has its place" eq "$(ini_value X) $(ini_value Y) $(ini_value Size)" "300 200 $1"
}

run() {
  DESKTOP_WM=fixed-margin start_desktop 800x600
  tall_at_its_place 0 102
  tall_at_its_place 1 182
}
