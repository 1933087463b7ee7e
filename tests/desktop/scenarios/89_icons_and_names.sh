# What the list shows of programs as Linux names them: a desktop entry whose icon is an
# SVG of the user's icon theme (named by the desktop's XSETTINGS), and names in UTF-8.
# selection_owned NAME: whether some client owns the X selection.
selection_owned() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
d = x.XOpenDisplay(None)
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, sys.argv[1].encode(), 0)) else 1)
PY
}

run() {
  start_desktop 640x480
  local icons="$HOME/.local/share/icons" apps="$WORK/Apps"
  mkdir -p "$icons/Fancy/scalable/apps" "$icons/Other/32x32/apps" "$apps" "$XDG_CONFIG_HOME/gtk-3.0"
  printf '[Icon Theme]\nName=Fancy\nInherits=hicolor\nDirectories=scalable/apps\n[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n' \
    >"$icons/Fancy/index.theme"
  # A magenta square with a transparent frame, drawn for any size.
  printf '%s' "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 32 32'><rect x='4' y='4' width='24' height='24' fill='#ff00ff'/></svg>" \
    >"$icons/Fancy/scalable/apps/trelvio-test-vector.svg"
  # The theme GTK's settings name has a red icon of the same name: XSETTINGS must win.
  printf '[Icon Theme]\nName=Other\nDirectories=32x32/apps\n[32x32/apps]\nSize=32\n' >"$icons/Other/index.theme"
  printf '[Settings]\ngtk-icon-theme-name = Other\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
  printf 'Net/IconThemeName "Fancy"\n' >"$WORK/xsettingsd.conf"
  xsettingsd -c "$WORK/xsettingsd.conf" >"$WORK/xsettingsd.log" 2>&1 &
  local settings_pid=$!
  wait_for 30 selection_owned _XSETTINGS_S0
  check "the desktop's settings manager runs" selection_owned _XSETTINGS_S0

  printf '[Desktop Entry]\nType=Application\nName=Vector Tool\nExec=true\nIcon=trelvio-test-vector\n' \
    >"$apps/Vector Tool.desktop"
  for n in "Ärger" "Աբգ-ჯ"; do printf '#!/bin/sh\n' >"$apps/$n"; chmod +x "$apps/$n"; done
  check "the dashboard opens" start_trelvio
  check "the desktop entry and two UTF-8 names are dropped" "$XDND_DROP" 420 74 \
    "$apps/Vector Tool.desktop" "$apps/Ärger" "$apps/Աբգ-ჯ"
  settle
  click 420 74
  # The first row's thumbnail at client (4, 2) of the panel, 16 x 16: the SVG's square
  # halved, magenta at its middle, the panel's cyan at its corner.
  check "the SVG icon of the user's theme shows in the list" wait_pixel $((381 + 4 + 8)) $((66 + 2 + 8)) FF00FF
  check "with the panel's cyan around it" eq "$(pixel $((381 + 4)) $((66 + 2)))" 00FFFF
  shot list
  kill "$settings_pid" 2>/dev/null
  wait "$settings_pid" 2>/dev/null
}
