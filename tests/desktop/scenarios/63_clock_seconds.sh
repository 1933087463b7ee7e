# The clock keeps the wall clock's second: over two minutes its seconds, read off the real
# X server a few hundred times a second, show every second once, each from just after the
# wall clock's second turns.

# check_seconds FILE: the probe's changes (MS LINE SECONDS) say every second once.
check_seconds() {
  awk -v late="${CLOCK_LATE_MS:-100}" '
    NR == 1 { start = int($1 / 1000) + 3; next }    # the line as it was; settled after 3 s
    { s = int($1 / 1000); if (s < start) next
      changes[s]++; seconds[s] = $3; lines[$2]++
      off = $1 - s * 1000; if (off > worst) worst = off
      if (s > last) last = s }
    END {
      last--  # the last second may have been cut short
      bad = 0
      for (s = start; s <= last; s++)
        if (changes[s] != 1) { printf "       second %d changed %d times\n", s % 60, changes[s] + 0; bad = 1 }
      for (h in lines) if (lines[h] > 1) { print "       a line was shown twice"; bad = 1 }
      # The seconds digits come round again after a minute, and not before.
      for (s = start; s + 60 <= last; s++)
        if (seconds[s] != seconds[s + 60]) { printf "       second %d differs a minute on\n", s % 60; bad = 1 }
      for (s = start; s < start + 60 && s <= last; s++) {
        if (seconds[s] in seen) { printf "       second %d looks like one before\n", s % 60; bad = 1 }
        seen[seconds[s]] = 1
      }
      if (last - start < 100) { printf "       only %d seconds watched\n", last - start + 1; bad = 1 }
      if (worst > late) { printf "       a second showed %d ms after it turned\n", worst; bad = 1 }
      printf "       %d seconds, each shown once, at most %d ms after it turned\n", last - start + 1, worst
      exit bad }' "$1" >&2
}

run() {
  start_desktop 640x480
  # A 24-hour clock with a leading zero: the seconds lie in one place whatever the time.
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[intl]\r\niTime=1\r\niTLZero=1\r\n' >"$XDG_CONFIG_HOME/trelvio/win.ini"
  check "the dashboard opens" start_trelvio
  check "at (259, 40), 322 x 102" wait_geometry "$WIN" "259 40 322 102"
  "$CLOCK_PROBE" "$WIN" 125 >"$WORK/seconds" 2>"$WORK/probe.log"
  check "over two minutes the clock shows every second once, as it turns" check_seconds "$WORK/seconds"
}
