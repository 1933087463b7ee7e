# The menu's Add Application opens the Open dialog as Windows 3.1 had it, in the user's
# profile folder; a folder typed with forward slashes, then a pattern with a backslash
# relative to it, then a bare name choose the program, which the list saves as Windows
# names it, as it does a dropped file.
run() {
  start_desktop 1024x768
  check "the dashboard opens" start_trelvio
  read -r x y w h <<<"$(geometry "$WIN")"
  click $((x + 1 + 9)) $((y + 1 + 9))
  # The menu's fourth row: Add Application.
  key Down Down Down Return
  local dlg
  dlg=$(wait_window_named '^Add Application$' 15)
  check "the dialog opens" test -n "$dlg"
  shot dialog
  xdotool type --delay 20 'c:/windows/system32'
  key Return
  xdotool type --delay 20 '..\*.exe'
  key Return
  shot pattern
  check "a folder and a pattern keep the dialog open" viewable "$dlg"
  xdotool type --delay 20 'notepad.exe'
  key Return
  check "the chosen program closes the dialog" wait_window_gone "$dlg" 15
  dblclick $((x + 10)) $((y + 10))
  wait_gone "$APP_PID" 10
  local ini
  ini=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Trelvio/trelvio.ini 2>/dev/null | head -1)
  check "saved as Windows names it" grep -qxF 'App_1=C:\windows\notepad.exe' <(tr -d '\r' <"$ini")
}
