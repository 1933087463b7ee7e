# --snapshot FILE.png: the dashboard drawn without a window, written as a PNG on zlib.
run() {
  start_desktop 640x480
  "$TRELVIO" --snapshot "$WORK/snap.png" >"$WORK/trelvio.log" 2>&1
  check "the snapshot is written and the program ends with 0" eq "$?" "0"
  check "322 x 102" eq "$(identify -format '%w x %h' "$WORK/snap.png" 2>/dev/null)" "322 x 102"
  LAST_SHOT=$WORK/snap.png
  check "with the active caption" eq "$(pixel 40 9)" "000080"
  check "and the grey face" eq "$(pixel 160 96)" "C0C0C0"
}
