# The cursor the X server shows over the dashboard is our own picture, in its colours
# (read back through XFixes): the pointing hand's black outline, white inside, clear
# around; at scale 2 the same picture with each pixel a 2 x 2 block and the hot spot with it.
argb_at() {  # argb_at FILE X Y: the cursor's pixel, AARRGGBB
  awk -v x="$2" -v y="$3" 'NR == y + 2 { print $(x + 1) }' "$1"
}

probe_until() {  # probe_until "XHOT YHOT W H" FILE: polls the cursor until it is that
  local got=
  for _ in $(seq 60); do
    "$CURSOR_PROBE" --argb >"$2"
    got=$(head -1 "$2")
    [ "$got" = "$1" ] && return 0
    sleep 0.05
  done
  echo "       cursor '$got', not '$1'" >&2
  return 1
}

run() {
  start_desktop 800x600
  check "the dashboard opens" start_trelvio
  [ -n "$WIN" ] || return
  read -r x y _ _ <<<"$(geometry "$WIN")"
  xdotool mousemove $((x + 40)) $((y + 60))
  check "the pointing hand, 32 x 32, hot spot at the fingertip" probe_until "5 0 32 32" "$WORK/one.txt"
  check "its outline black, its inside white, around it clear" \
    eq "$(argb_at "$WORK/one.txt" 4 0) $(argb_at "$WORK/one.txt" 4 1) $(argb_at "$WORK/one.txt" 0 0)" \
    "ff000000 ffffffff 00000000"
  check "the palm white, the edge of the hand black" \
    eq "$(argb_at "$WORK/one.txt" 8 13) $(argb_at "$WORK/one.txt" 15 13)" "ffffffff ff000000"
  kill -TERM "$APP_PID"
  wait_gone "$APP_PID" 30

  check "the dashboard opens at scale 2" start_trelvio --scale 2
  read -r x y _ _ <<<"$(geometry "$WIN")"
  xdotool mousemove $((x + 80)) $((y + 120))
  check "the hand doubled: 64 x 64, hot spot (10, 0)" probe_until "10 0 64 64" "$WORK/two.txt"
  local ok=1 px py want got
  for px in 0 4 8 13 15; do
    for py in 0 1 13 20; do
      want=$(argb_at "$WORK/one.txt" $px $py)
      for got in "$(argb_at "$WORK/two.txt" $((2 * px)) $((2 * py)))" \
                 "$(argb_at "$WORK/two.txt" $((2 * px + 1)) $((2 * py + 1)))"; do
        [ "$got" = "$want" ] || { echo "       ($px, $py): $got, not $want" >&2; ok=0; }
      done
    done
  done
  check "each pixel a 2 x 2 block of the same colour" test $ok = 1
}
