# A drag on the caption moves the window by as much as the pointer moved.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  read -r x0 y0 w h <<<"$(geometry "$WIN")"
  drag $((x0 + 100)) $((y0 + 9)) $((x0 + 50)) $((y0 + 109))
  local x y
  for _ in $(seq 40); do
    read -r x y w h <<<"$(geometry "$WIN")"
    [ "$x $y" = "$((x0 - 50)) $((y0 + 100))" ] && break
    sleep 0.1
  done
  check "dragged by the caption" eq "$x $y" "$((x0 - 50)) $((y0 + 100))"
  shot moved
  check "and still painted there" eq "$(pixel $((x + 40)) $((y + 9)))" "000080"
}
