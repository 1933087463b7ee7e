# The keyboard as the user has it, followed while the dashboard runs: on a layout with
# dead keys (US international) é, ñ and ü are typed into the Add Application dialog with
# a dead key each; on a layout without Latin letters (Russian) the menu's access key A is
# the key where A is on a US keyboard; with Num Lock on the keypad types digits.
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

open_dialog() {
  click 269 50
  key a
  DLG=$(wait_window_named '^Add Application$' 10)
  [ -n "$DLG" ]
}

# dialog_gone: the dialog has closed (a dialog that never opened has nothing to wait for:
# xwininfo would wait for a click).
dialog_gone() { [ -n "$DLG" ] && wait_window_gone "$DLG"; }

# cut_text: the dialog's name box cut to the X clipboard.
cut_text() { key ctrl+a; key ctrl+x; }

run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  setxkbmap -layout us -variant intl
  check "the dialog opens on US international" open_dialog
  local mark; mark=$(runs_of "$APP_PID")
  xdotool key dead_acute e dead_tilde n dead_diaeresis u
  settle "$mark"
  shot dead-keys
  cut_text
  check "é, ñ and ü typed with dead keys" wait_for 10 clipboard_is "éñü"
  key Escape
  check "Escape closes the dialog" dialog_gone

  setxkbmap -layout ru
  click 269 50
  mark=$(runs_of "$APP_PID")
  xdotool key Cyrillic_ef  # the key of A on a US keyboard
  settle "$mark"
  DLG=$(wait_window_named '^Add Application$' 10)
  check "on a Russian layout the key of A is the menu's A" test -n "$DLG"
  key Escape
  dialog_gone

  setxkbmap -layout us
  check "the dialog opens on US" open_dialog
  mark=$(runs_of "$APP_PID")
  xdotool key Num_Lock
  xdotool key KP_End KP_Down KP_Next
  xdotool key Num_Lock
  settle "$mark"
  cut_text
  check "with Num Lock on the keypad types 123" wait_for 10 clipboard_is "123"
  key Escape
}
