# The file name box takes the X clipboard: a path copied by another program is pasted
# with Ctrl+V, cut back to the clipboard with Ctrl+X (another program reads it there),
# pasted again, and Enter adds the program.
run() {
  start_desktop 640x480
  mkdir -p "$WORK/Pasted Tool"
  printf '#!/bin/sh\ntouch "%s/started"\n' "$WORK" >"$WORK/Pasted Tool/go"
  chmod +x "$WORK/Pasted Tool/go"
  local path="$WORK/Pasted Tool/go"
  check "the dashboard opens" start_trelvio
  printf '%s' "$path" | xclip -selection clipboard
  click 269 50
  key a
  DLG=$(wait_window_named '^Add Application$' 30)
  check "the menu's Add Application opens the dialog" test -n "$DLG"
  key ctrl+v
  key ctrl+a
  key ctrl+x
  check "Ctrl+X puts the name box's text on the X clipboard" \
    wait_for 30 bash -c "[ \"\$(xclip -o -selection clipboard)\" = '$path' ]"
  shot cut
  key ctrl+v
  shot pasted
  key Return
  check "Ctrl+V and Enter choose the file" \
    wait_window_gone "$DLG"
  click 420 74 3
  check "the pasted program is in the list and starts" wait_file "$WORK/started" 30
}
