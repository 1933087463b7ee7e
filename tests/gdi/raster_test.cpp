// The raster primitives take short cuts for the common cases (pattern fills, plain
// copies, icon masks, monochrome sources); each result is held against the definition,
// one pixel at a time through Rop3, on busy pictures and awkward clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/raster.h"

namespace {

using gdi::Canvas;
using gdi::Ink;
using gdi::SourceMap;
using gdi::Surface;

// Pixels that differ everywhere; some carry a high byte, which no result may keep.
Surface Busy(int w, int h, uint32_t seed, bool monochrome = false) {
  Surface s(w, h);
  s.monochrome = monochrome;
  uint32_t v = seed;
  for (auto& p : s.pixels) {
    v = v * 1664525u + 1013904223u;
    p = monochrome ? ((v >> 28) & 1 ? 0xFFFFFF : 0x000000) : v;
  }
  return s;
}

Ink Pattern(int alignX, int alignY) {
  Ink ink;
  ink.kind = Ink::Kind::Pattern;
  for (int i = 0; i < 64; ++i)
    ink.pattern[i] = 0x010101u * static_cast<uint32_t>(i * 4) + (i % 3) * 0x400000;
  ink.alignX = alignX;
  ink.alignY = alignY;
  return ink;
}

bool InClip(const std::vector<win::RECT>& clip, int x, int y) {
  for (const auto& c : clip)
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
  return false;
}

win::RECT R(int l, int t, int r, int b) {
  return win::RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                   static_cast<int16_t>(b)};
}

// The definition of a fill: every pixel of r on the canvas becomes Rop3(P, -, D).
void DefinedFill(Surface& s, const std::vector<win::RECT>& clip, win::RECT r, const Ink& ink,
                 uint8_t rop) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (!s.Contains(x, y) || !InClip(clip, x, y)) continue;
      const uint32_t v = gdi::Rop3(rop, ink.At(x, y), 0, s.At(x, y));
      s.At(x, y) = s.monochrome ? gdi::ToMonochrome(v) : v;
    }
}

// The definition of a copy: every pixel of dst on the canvas that the source covers
// becomes Rop3(P, S, D), S read before anything was written.
void DefinedCopy(Surface& out, const std::vector<win::RECT>& clip, win::RECT dst,
                 const Surface& source, int srcX, int srcY, const SourceMap& map,
                 const Ink& pattern, uint8_t rop) {
  const Surface before = source;
  for (int y = dst.top; y < dst.bottom; ++y)
    for (int x = dst.left; x < dst.right; ++x) {
      const int sx = x - dst.left + srcX, sy = y - dst.top + srcY;
      if (!before.Contains(sx, sy) || !out.Contains(x, y) || !InClip(clip, x, y)) continue;
      const uint32_t v = gdi::Rop3(rop, pattern.At(x, y), map.Map(before.At(sx, sy)), out.At(x, y));
      out.At(x, y) = out.monochrome ? gdi::ToMonochrome(v) : v;
    }
}

int FirstDifference(const Surface& a, const Surface& b) {
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i]) return static_cast<int>(i);
  return -1;
}

// Two clip rectangles (a canvas keeps its clip inside the surface), one reaching the
// right edge.
const std::vector<win::RECT> kClip = {R(0, 0, 40, 11), R(3, 11, 45, 30)};
// More rectangles than a canvas keeps in place: a window behind several others.
const std::vector<win::RECT> kManyClip = {R(0, 0, 9, 4),    R(12, 0, 45, 4), R(0, 6, 20, 9),
                                          R(25, 6, 31, 20), R(2, 21, 44, 26), R(40, 27, 45, 30)};

TEST(RasterFill, PatternsAndSolidsMatchTheDefinition) {
  struct Fill {
    const char* name;
    Ink ink;
    uint8_t rop;
  };
  const Fill fills[] = {
      {"pattern copy", Pattern(0, 0), 0xF0},      {"pattern shifted", Pattern(3, 6), 0xF0},
      {"pattern off left", Pattern(-5, -9), 0xF0}, {"pattern xor", Pattern(1, 2), 0x5A},
      {"solid copy", Ink::Solid(0x123456), 0xF0}, {"blackness", Ink::Solid(0x123456), 0x00},
      {"whiteness", Ink{}, 0xFF},                 {"invert", Ink::Solid(0), 0x55},
  };
  // Wide and narrow, under eight columns and rows, more than eight rows, off the surface,
  // and a width one past a power of two.
  const win::RECT rects[] = {R(0, 0, 40, 30), R(2, 1, 9, 5),    R(5, 3, 6, 29),
                             R(1, 2, 38, 4),  R(-4, -3, 70, 40), R(7, 12, 20, 28),
                             R(3, 13, 20, 30)};
  for (const auto* clip : {&kClip, &kManyClip})
    for (bool mono : {false, true})
      for (const Fill& f : fills)
        for (const win::RECT& r : rects) {
          SCOPED_TRACE(std::string(f.name) + (mono ? " on monochrome" : "") +
                       (clip == &kManyClip ? " through six rectangles" : "") + " in (" +
                       std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
                       std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")");
          Surface got = Busy(45, 30, 7, mono), want = got;
          const Canvas canvas{&got, *clip, false};
          gdi::FillRect(canvas, r, f.ink, f.rop);
          DefinedFill(want, *clip, r, f.ink, f.rop);
          ASSERT_EQ(FirstDifference(want, got), -1);
          // Spans take the same path as rectangles.
          Surface spans = Busy(45, 30, 7, mono);
          std::vector<gdi::Span> rows;
          for (int y = r.top; y < r.bottom; ++y) rows.push_back({y, r.left, r.right});
          gdi::FillSpans(Canvas{&spans, canvas.clip, false}, rows, f.ink, f.rop);
          ASSERT_EQ(FirstDifference(want, spans), -1);
        }
}

struct MapCase {
  const char* name;
  SourceMap map;
  bool monoSource, monoDest;
};

TEST(RasterCopy, EveryOperationAndSourceMapMatchesTheDefinition) {
  SourceMap direct, toColor, toMono;
  toColor.kind = SourceMap::Kind::MonoToColor;
  toColor.black = 0x102030;
  toColor.white = 0xF0E0D0;
  toMono.kind = SourceMap::Kind::ColorToMono;
  const MapCase maps[] = {{"colour", direct, false, false},
                          {"monochrome", direct, true, true},
                          {"monochrome to colour", toColor, true, false},
                          {"colour to monochrome", toMono, false, true}};
  // Copy, AND, XOR, OR (the short cuts), NOT source, and ones with a pattern.
  const uint8_t rops[] = {0xCC, 0x88, 0x66, 0xEE, 0x33, 0xC0, 0xB8, 0x44};
  // Inside the source, hanging over its edges, and starting left of and above it.
  struct Place {
    win::RECT dst;
    int srcX, srcY;
  };
  const Place places[] = {{R(4, 2, 20, 18), 0, 0},
                          {R(10, 5, 50, 30), 7, 3},
                          {R(0, 0, 45, 30), -6, -4},
                          {R(30, 20, 31, 21), 22, 16}};
  for (const MapCase& m : maps)
    for (uint8_t rop : rops)
      for (const Place& p : places) {
        SCOPED_TRACE(std::string(m.name) + " rop " + std::to_string(rop) + " to (" +
                     std::to_string(p.dst.left) + ", " + std::to_string(p.dst.top) + ")");
        const Surface src = Busy(23, 17, 3, m.monoSource);
        SourceMap map = m.map;
        if (map.kind == SourceMap::Kind::ColorToMono) map.white = src.At(5, 5);
        const Ink pattern = Pattern(2, 1);
        Surface got = Busy(45, 30, 11, m.monoDest), want = got;
        gdi::CopyRect(Canvas{&got, kClip, false}, p.dst, src, p.srcX, p.srcY, map, pattern, rop);
        DefinedCopy(want, kClip, p.dst, src, p.srcX, p.srcY, map, pattern, rop);
        ASSERT_EQ(FirstDifference(want, got), -1);
      }
}

TEST(RasterCopy, WithinOneSurfaceReadsEverySourcePixelBeforeItIsOverwritten) {
  // Moves by a few pixels in every direction, so source and destination overlap.
  const int moves[][2] = {{-3, 0}, {3, 0}, {0, -2}, {0, 2}, {-2, -2}, {2, 3}, {5, -1}, {-4, 4}};
  const std::vector<win::RECT> clip = {R(0, 0, 45, 30)};
  for (uint8_t rop : {0xCC, 0x66, 0x88})
    for (const auto& mv : moves) {
      SCOPED_TRACE("rop " + std::to_string(rop) + " by (" + std::to_string(mv[0]) + ", " +
                   std::to_string(mv[1]) + ")");
      Surface got = Busy(45, 30, 5), want = got;
      const win::RECT dst = R(8 + mv[0], 6 + mv[1], 38 + mv[0], 24 + mv[1]);
      gdi::CopyRect(Canvas{&got, clip, false}, dst, got, 8, 6, {}, Ink{}, rop);
      DefinedCopy(want, clip, dst, want, 8, 6, {}, Ink{}, rop);
      ASSERT_EQ(FirstDifference(want, got), -1);
    }
}

}  // namespace
