#!/usr/bin/env bash
# Starts of the dashboard while the icon file of its eight programs is rewritten, over and
# over, by another process (an update, a download finishing): how many starts ended by a
# signal. Each start is `trelvio --snapshot` (the whole set-up, every icon extracted, no
# display needed); the icon file is a PNG icon of 35 MB, rewritten in a loop, cut to
# nothing first, as a program writing a file anew does.
#   usage: bench/rewritten_icon_starts.sh [BUILD_DIR] [STARTS] [MEGABYTES]
set -u
BUILD=${1:-build}
STARTS=${2:-1000}
MEGABYTES=${3:-35}
TRELVIO=$(readlink -f "$BUILD/trelvio")
WORK=$(mktemp -d /tmp/trelvio-rewritten-icon.XXXXXX)
REWRITER=
trap '[ -n "$REWRITER" ] && kill $REWRITER 2>/dev/null; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME/trelvio" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# A 1024-pixel PNG icon whose picture is stored without compression, after private chunks
# that fill the file to its size: the decoder reads it all, start to end.
python3 - "$WORK/source.ico" "$MEGABYTES" <<'PY'
import struct, sys, zlib, os
path, megabytes = sys.argv[1], int(sys.argv[2])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 1024
rows = b"".join(b"\0" + os.urandom(side * 4) for _ in range(side))
picture = chunk(b"IDAT", zlib.compress(rows, 0))
filler = b""
room = megabytes * 1024 * 1024 - len(picture) - 22 - 8 - 25 - 12
while room > 12:
    n = min(room - 12, 1 << 20)
    filler += chunk(b"trLv", os.urandom(n))
    room -= n + 12
header = chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
png = b"\x89PNG\r\n\x1a\n" + header + filler + picture + chunk(b"IEND", b"")
entry = struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), 22)
with open(path, "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, 1) + entry + png)
PY
cp "$WORK/source.ico" "$WORK/app.ico"
{
  printf '[Applications]\nCount=8\n'
  for i in 1 2 3 4 5 6 7 8; do printf 'App_%d=%s\n' "$i" "$WORK/app.ico"; done
  printf 'Select=0\n'
} >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"

# The other process: the file cut to nothing and written again, without a pause.
python3 - "$WORK/source.ico" "$WORK/app.ico" <<'PY' &
import sys
source = open(sys.argv[1], "rb").read()
while True:
    with open(sys.argv[2], "wb") as f:
        for at in range(0, len(source), 1 << 17):
            f.write(source[at:at + (1 << 17)])
PY
REWRITER=$!

ulimit -c 0  # no core files for the crashes counted
crashed=0 failed=0 signals=""
for ((i = 1; i <= STARTS; i++)); do
  # Braced, so the shell's own line about a crash goes with the program's output.
  { "$TRELVIO" --snapshot "$WORK/shot.png" >/dev/null 2>&1; } 2>/dev/null
  status=$?
  if [ $status -gt 128 ]; then
    crashed=$((crashed + 1))
    signals="$signals $(kill -l $((status - 128)))"
    signals=${signals# }
  elif [ $status != 0 ]; then
    failed=$((failed + 1))
  fi
done
kill $REWRITER 2>/dev/null
wait $REWRITER 2>/dev/null
REWRITER=
echo "rewritten icon: $crashed crashes in $STARTS starts (eight programs on a ${MEGABYTES} MB" \
  "icon file rewritten in a loop), $failed other failures"
if [ -n "$signals" ]; then
  counts=$(echo "$signals" | tr ' ' '\n' | sort | uniq -c | awk '{printf " %s x%s", $2, $1}')
  echo "  signals:$counts"
fi
[ "$crashed" = 0 ]
