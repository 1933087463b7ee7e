# A settings folder that cannot be written: the dashboard still runs, and closing it
# prints one line naming the file and the reason instead of losing the drop silently.
run() {
  start_desktop 640x480
  local dir="$XDG_CONFIG_HOME/trelvio"
  mkdir -p "$dir"
  printf '[Applications]\nCount=0\n' >"$dir/trelvio.ini"
  cp "$dir/trelvio.ini" "$WORK/before.ini"
  local ns=-m
  [ "$(id -u)" = 0 ] || ns=-rm
  # The folder mounted read-only for the program alone.
  TRELVIO=unshare start_trelvio $ns sh -c \
    'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$2"' sh "$dir" "$TRELVIO"
  check "the dashboard opens over a read-only settings folder" test -n "$WIN"
  check "a file is dropped" "$XDND_DROP" 420 74 /usr/bin/env
  settle
  dblclick $((259 + 1 + 9)) $((40 + 1 + 9))
  check "it closes" wait_gone "$APP_PID" 30
  check "the line names the file and the reason" \
    grep -qx "trelvio: cannot write $dir/trelvio.ini: Read-only file system" "$WORK/trelvio.log"
  check "once" eq "$(grep -c 'cannot write' "$WORK/trelvio.log")" 1
  check "the file is as it was" cmp -s "$dir/trelvio.ini" "$WORK/before.ini"
}
