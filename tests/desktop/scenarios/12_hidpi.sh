# A dense screen: Xft.dpi 192 doubles every pixel, --scale 3 triples them; clicks land on
# the button they look to be on, and a restart at the same scale comes back to the place.
run() {
  start_desktop 1920x1080
  echo "Xft.dpi: 192" | xrdb -nocpp -merge
  check "the dashboard opens" start_trelvio
  # Our screen is 960 wide: x = 960 / 2 - 61 = 419, y = 40, each two pixels.
  check "Xft.dpi 192: 644 x 204 where 322 x 102 would be at 96 dpi" wait_geometry "$WIN" "838 80 644 204"
  # The maximise button at client (303, 4), 11 x 11: its middle (308, 9).
  click $((838 + 2 * (1 + 308))) $((80 + 2 * (1 + 9)))
  check "a click on the doubled maximise button makes it tall" wait_geometry "$WIN" "838 80 644 364"
  # "Always on Top" at client (5, 105): its box near (12, 115).
  click $((838 + 2 * (1 + 12))) $((80 + 2 * (1 + 115)))
  check "a click on the doubled check box keeps it on top" \
    wait_for 30 bash -c "xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  shot doubled
  # Client column 0 is grey, the caption's black outline column 1, its fill from column 2: two display
  # pixels each, never smoothed.
  # (client row 10: display row 80 + 2 * 11).
  check "the outline is two pixels wide" sees 841 102 C0C0C0 842 102 000000 843 102 000000
  check "the caption fill starts after it" sees 844 102 000080
  check "the check box shows its green tick where it was clicked" \
    sees $((838 + 2 * (1 + 12))) $((80 + 2 * (1 + 115))) 008000
  # The launcher panel at client (120, 24), 190 x 20: a drop on its middle, doubled.
  mkdir -p "$WORK/Apps" && printf '#!/bin/sh\n' >"$WORK/Apps/Tool" && chmod +x "$WORK/Apps/Tool"
  check "a file dropped on the doubled panel is taken" \
    "$XDND_DROP" $((838 + 2 * (1 + 200))) $((80 + 2 * (1 + 34))) "$WORK/Apps/Tool"
  "$XDND_DROP" $((838 + 2 * (1 + 60))) $((80 + 2 * (1 + 60))) "$WORK/Apps/Tool" >/dev/null
  check "one dropped on the doubled gauge is not" eq "$?" "1"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the one program is saved" grep -q '^Count=1' "$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the position is saved on our screen's scale" \
    bash -c "grep -q '^X=419' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^Y=40' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"

  xrdb -nocpp -remove
  rm -f "$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the dashboard opens with --scale 3" start_trelvio --scale 3
  # Our screen is 640 wide: x = 259, y = 40.
  check "--scale 3: 966 x 306" wait_geometry "$WIN" "777 120 966 306"
  # A caption drag by 40 of our pixels to the right and 20 down.
  drag $((777 + 3 * 100)) $((120 + 3 * 10)) $((777 + 3 * 140)) $((120 + 3 * 30))
  check "the caption drag moves it in whole pixels of ours" wait_geometry "$WIN" "897 180 966 306"
  click $((897 + 3 * (1 + 308))) $((180 + 3 * (1 + 9)))
  check "a click on the tripled maximise button makes it tall" wait_geometry "$WIN" "897 180 966 546"
  shot tripled
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the dashboard opens again at the same scale" start_trelvio --scale 3
  check "at the same place, tall" wait_geometry "$WIN" "897 180 966 546"
}
