# The clock follows win.ini's [intl] while the dashboard runs: another program writes new
# morning and afternoon marks, and the clock shows them within a few seconds.

# The right end of the clock's navy text inside its outline, in screen x, from a new
# screenshot.
clock_text_end() {
  shot clock
  convert "$LAST_SHOT" -crop 117x15+381+93 +repage txt:- 2>/dev/null |
    awk -F'[,:]' 'tolower($0) ~ /#000080/ { if ($1 + 0 > m) m = $1 + 0 } END { print 381 + m }'
}

# wait_text_end_beyond X SECONDS: until the text ends right of X.
wait_text_end_beyond() {
  local end=$(( $(date +%s) + $2 )) got
  while :; do
    got=$(clock_text_end)
    [ "$got" -gt "$1" ] && { echo "       text ends at $got" >&2; return 0; }
    [ "$(date +%s)" -ge "$end" ] && { echo "       text ends at $got, not beyond $1" >&2; return 1; }
    sleep 0.3
  done
}

run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  check "at (259, 40), 322 x 102" wait_geometry "$WIN" "259 40 322 102"
  check "clock box light yellow" sees 490 107 FFFF80
  local before
  before=$(clock_text_end)
  check "the clock shows a text" test "$before" -gt 420
  # "WWW" is far wider than "AM" or "PM": whatever the hour, the line grows.
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[intl]\r\ns1159=WWW\r\ns2359=WWW\r\n' >"$XDG_CONFIG_HOME/trelvio/win.ini.new"
  mv "$XDG_CONFIG_HOME/trelvio/win.ini.new" "$XDG_CONFIG_HOME/trelvio/win.ini"
  check "the clock takes the new marks within 5 s" wait_text_end_beyond $((before + 8)) 5
  shot marks
}
