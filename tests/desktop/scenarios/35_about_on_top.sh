# With "Always on Top" on, the About box opens above the dashboard it belongs to, and the
# window manager knows whose box it is.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  [ -n "$WIN" ] || return  # nothing to drive
  click $((259 + 1 + 308)) $((40 + 1 + 9))                       # tall
  check "tall" wait_geometry "$WIN" "259 40 322 182"
  click $((259 + 1 + 12)) $((40 + 1 + 115))                      # "Always on Top"
  check "always on top" bash -c "xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  xdotool mousemove 300 100 mousedown 3 sleep 0.1 mousemove 300 50 sleep 0.1 mouseup 3
  ABOUT=$(wait_window_named '^About Windows Trelvio$' 5)
  check "the About box opens" test -n "$ABOUT"
  check "it belongs to the dashboard" \
    bash -c "xprop -id $ABOUT WM_TRANSIENT_FOR | grep -qi '$(printf '0x%x' "$WIN")\$'"
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local dash_at=-1 about_at=-1 i=0 id
  for id in $stacking; do
    [ $((id)) = $((WIN)) ] && dash_at=$i
    [ $((id)) = $((ABOUT)) ] && about_at=$i
    i=$((i + 1))
  done
  check "it is stacked above the dashboard" test "$about_at" -gt "$dash_at" -a "$dash_at" -ge 0
  shot about
  read -r ax ay aw ah <<<"$(geometry "$ABOUT")"
  # Its navy caption, where the dashboard below it is grey.
  check "and seen above it" eq "$(pixel $((ax + 115)) $((ay + 6)))" "000080"
  key Return
  check "OK closes it" wait_window_gone "$ABOUT"
  click $((259 + 1 + 308)) $((40 + 1 + 9))
  check "the dashboard answers again" wait_geometry "$WIN" "259 40 322 102"
}
