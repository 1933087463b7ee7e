# Sourced by the scripts that measure on a private X server.
# start_private_xvfb WORK: Xvfb 1024 x 768 on a display it picks itself, told through
# WORK/display; sets XVFB to its pid and exports DISPLAY once it is up.
start_private_xvfb() {
  Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$1/display" >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$1/display")
}
