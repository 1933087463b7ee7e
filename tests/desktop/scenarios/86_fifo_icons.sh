# Icons that are FIFOs (nobody writes to them), where a desktop entry's Icon= points, in
# the icon theme, and GTK's settings.ini itself: the dashboard opens with such an entry in
# its list, takes a drop of another, and its clock goes on ticking.
run() {
  start_desktop 640x480
  local apps="$WORK/Apps" icons="$HOME/.local/share/icons"
  mkdir -p "$apps" "$icons/hicolor/32x32/apps" "$XDG_CONFIG_HOME/gtk-3.0" "$XDG_CONFIG_HOME/trelvio"
  mkfifo "$WORK/pipe.png" "$icons/hicolor/32x32/apps/trelvio-piped.png" \
    "$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
  printf '[Desktop Entry]\nType=Application\nName=Piped\nExec=true\nIcon=%s\n' "$WORK/pipe.png" \
    >"$apps/Piped.desktop"
  printf '[Desktop Entry]\nType=Application\nName=Themed\nExec=true\nIcon=trelvio-piped\n' \
    >"$apps/Themed.desktop"
  printf '[Applications]\nCount=1\nApp_1=%s\n' "$apps/Piped.desktop" \
    >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the dashboard opens with the entry in its list" start_trelvio
  check "a drop of the other entry is taken" "$XDND_DROP" 420 74 "$apps/Themed.desktop"
  settle
  click 420 74
  shot list
  # Dropped down: two rows, the new one selected, each with the program's own icon (its
  # picture is no file to read).
  check "the list shows the new entry selected" sees 500 92 FF0000 500 72 00FFFF
  click 420 96
  check "the clock goes on ticking" clock_ticks
}

# clock_ticks: the clock box shows another picture within a few seconds.
clock_ticks() {
  shot clock
  local before; before=$(region_sum 381 93 115 16)
  local end=$(( $(date +%s%N) / 1000000 + 5000 ))
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
    sleep 0.2
    import -window root "$LAST_SHOT" 2>/dev/null
    [ "$(region_sum 381 93 115 16)" != "$before" ] && return 0
  done
  return 1
}
