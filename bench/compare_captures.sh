#!/usr/bin/env bash
# Lays the dashboard's frames from two builds side by side: bench/tick_frames (ten minutes
# of ticks, events and exposes on the headless host, with the same figures and times for
# both) is built from this tree and from the revision REV's sources (fetched with git
# archive, tick_frames added), each run, and every frame compared pixel for pixel.
#   usage: bench/compare_captures.sh [BUILD_DIR] [REV]   (REV: main by default)
set -u
BUILD=${1:-build}
REV=${2:-main}
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
JOBS=${JOBS:-4}
WORK=$(mktemp -d /tmp/trelvio-captures.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

cmake --build "$BUILD" -j "$JOBS" --target tick_frames >"$WORK/build.log" 2>&1 ||
  { tail -20 "$WORK/build.log"; exit 1; }
mkdir -p "$WORK/src"
git -C "$ROOT" archive "$REV" | tar -x -C "$WORK/src" || exit 1
cp "$HERE/tick_frames.cpp" "$WORK/src/bench/"
LISTS=$WORK/src/bench/CMakeLists.txt
grep -q tick_frames "$LISTS" || cat >>"$LISTS" <<'CMAKE'
add_executable(tick_frames tick_frames.cpp $<TARGET_OBJECTS:trelvio_resources>)
target_link_libraries(tick_frames PRIVATE app platform)
target_include_directories(tick_frames PRIVATE ${CMAKE_SOURCE_DIR})
CMAKE
cmake -S "$WORK/src" -B "$WORK/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$WORK/build.log" 2>&1 &&
  cmake --build "$WORK/build" -j "$JOBS" --target tick_frames >>"$WORK/build.log" 2>&1 ||
  { tail -20 "$WORK/build.log"; exit 1; }

"$WORK/build/bench/tick_frames" "$WORK/before.raw" >/dev/null || exit 1
"$BUILD/bench/tick_frames" "$WORK/after.raw" >/dev/null || exit 1
python3 - "$WORK/before.raw" "$WORK/after.raw" "$REV" <<'PY'
import struct, sys
def frames(path):
    with open(path, 'rb') as f:
        data = f.read()
    at = 0
    while at < len(data):
        w, h = struct.unpack_from('<II', data, at)
        at += 8
        yield w, h, data[at:at + 4 * w * h]
        at += 4 * w * h
before, after = list(frames(sys.argv[1])), list(frames(sys.argv[2]))
differing_frames = differing_pixels = 0
for (w1, h1, a), (w2, h2, b) in zip(before, after):
    if (w1, h1) != (w2, h2):
        differing_frames += 1
        differing_pixels += max(w1 * h1, w2 * h2)
    elif a != b:
        differing_frames += 1
        differing_pixels += sum(a[i:i + 4] != b[i:i + 4] for i in range(0, len(a), 4))
print(f"{len(after)} frames of this build against {len(before)} of {sys.argv[3]}: "
      f"{differing_frames} frames and {differing_pixels} pixels differ")
sys.exit(0 if differing_pixels == 0 and len(before) == len(after) else 1)
PY
