# The X clipboard both ways with another program (xclip): a text longer than the largest
# request (18 MB, which xclip hands over in INCR pieces) is pasted into the name box, which
# keeps its first 30000 characters, and cut back to CLIPBOARD and PRIMARY (in INCR pieces
# too), where the other program reads exactly those; a text only in PRIMARY is pasted when
# CLIPBOARD holds nothing.
run() {
  start_desktop 640x480
  python3 - "$WORK" <<'PY'
import sys
work = sys.argv[1]
text = "".join("/path-\u00e9-%07d" % i for i in range(1300000))  # 19.5 MB of UTF-8
open(work + "/long.txt", "w", encoding="utf-8").write(text)
open(work + "/kept.txt", "w", encoding="utf-8").write(text[:30000])
PY
  check "the dashboard opens" start_trelvio
  xclip -selection clipboard -i "$WORK/long.txt"
  click 269 50
  key a
  DLG=$(wait_window_named '^Add Application$' 30)
  check "the dialog opens" test -n "$DLG"
  key ctrl+v
  key ctrl+a
  key ctrl+x
  check "the name box's 30000 characters are on CLIPBOARD" \
    wait_for 30 bash -c "xclip -o -selection clipboard | cmp -s - '$WORK/kept.txt'"
  check "and on PRIMARY" bash -c "xclip -o -selection primary | cmp -s - '$WORK/kept.txt'"
  key Escape
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30

  printf 'only in primary' | xclip -selection primary -i
  check "the dashboard opens again" start_trelvio
  click 269 50
  key a
  DLG=$(wait_window_named '^Add Application$' 30)
  key ctrl+v
  key ctrl+a
  key ctrl+x
  check "with CLIPBOARD empty, PRIMARY's text is pasted" \
    wait_for 30 bash -c "[ \"\$(xclip -o -selection clipboard)\" = 'only in primary' ]"
  key Escape
}
