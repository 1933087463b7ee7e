# The collapsed list shows what it holds: a first drop shows the new entry highlighted,
# Delete Application takes it off the screen, a double click on a scroll arrow scrolls
# two rows.
run() {
  start_desktop 640x480
  mkdir -p "$WORK/Apps"
  for n in One Two Three Four; do
    printf '#!/bin/sh\ntouch "%s/started-%s"\n' "$WORK" "$n" >"$WORK/Apps/$n"
    chmod +x "$WORK/Apps/$n"
  done
  check "the dashboard opens" start_trelvio
  # The panel's client area starts at screen (381, 66); its highlight band is red.
  check "the empty panel is cyan" wait_pixel 531 75 00FFFF
  check "one file is dropped" "$XDND_DROP" 420 74 "$WORK/Apps/One"
  check "the first drop shows the entry, highlighted" wait_pixel 531 75 FF0000
  click 269 50
  key d                                            # &Delete Application
  check "deleting it leaves the panel cyan" wait_pixel 531 75 00FFFF
  shot deleted
  check "no thumbnail is left" sees 393 75 00FFFF

  check "four files are dropped" "$XDND_DROP" 420 74 "$WORK/Apps/One" "$WORK/Apps/Two" \
    "$WORK/Apps/Three" "$WORK/Apps/Four"
  settle
  # The drops leave the third row shown. The up arrow: the upper half of the strip at
  # the panel's right edge; a double click there takes two rows.
  dblclick $((380 + 190 - 9)) $((65 + 1 + 4))
  click 420 74 3
  check "two rows up from the third: the first starts" wait_file "$WORK/started-One"
  check "and nothing else" bash -c "! ls '$WORK'/started-Two '$WORK'/started-Three '$WORK'/started-Four 2>/dev/null"
}
