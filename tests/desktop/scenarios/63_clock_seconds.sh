# The clock keeps the wall clock's second: over two minutes its seconds, read off the real
# X server a few hundred times a second, show every second once, each from just after the
# wall clock's second turns.

# check_seconds FILE: the probe's changes (MS LINE SECONDS) say every second once.
check_seconds() {
  awk -v late="${CLOCK_LATE_MS:-100}" '
    function fail(text) { print "       " text; bad = 1 }
    NR == 1 { start = int($1 / 1000) + 3; next }    # the line as it was; settled after 3 s
    { s = int($1 / 1000); if (s < start) next
      changes[s]++; seconds[s] = $3; lines[$2]++
      off = $1 - s * 1000; if (off > worst) worst = off
      if (s > last) last = s }
    END {
      last--  # the last second may have been cut short
      for (s = start; s <= last; s++)
        if (changes[s] != 1) fail("second " s % 60 " changed " changes[s] + 0 " times")
      for (h in lines) if (lines[h] > 1) fail("a line was shown twice")
      # The seconds digits come round again after a minute, and not before.
      for (s = start; s + 60 <= last; s++)
        if (seconds[s] != seconds[s + 60]) fail("second " s % 60 " differs a minute on")
      for (s = start; s < start + 60 && s <= last; s++) {
        if (seconds[s] in seen) fail("second " s % 60 " looks like one before")
        seen[seconds[s]] = 1
      }
      if (last - start < 100) fail("only " last - start + 1 " seconds watched")
      if (worst > late) fail("a second showed " worst " ms after it turned")
      printf "       %d seconds watched; a change at most %d ms after its second turned\n",
             last - start + 1, worst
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
  check "over two minutes the clock shows every second once, as it turns" \
    check_seconds "$WORK/seconds"
}
