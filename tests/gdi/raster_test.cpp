// The raster primitives take short cuts for the common cases (pattern fills, plain
// copies, icon masks, monochrome sources). Written-out results on known pixels pin down
// each raster operation and the monochrome threshold; on busy pictures and awkward clips
// each result is held against a pixel-by-pixel model of this file's own.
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

// The model of a raster operation: bit i of rop is the result for the pattern, source and
// destination bits (p, s, d) with i = 4p + 2s + d, bit by bit over the 24 colour bits.
uint32_t ModelRop(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int bit = 0; bit < 24; ++bit) {
    const int i = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
    out |= static_cast<uint32_t>((rop >> i) & 1) << bit;
  }
  return out;
}

// The model of a colour landing on a monochrome bitmap: white from a channel sum of 384
// (mid grey, 128 each) up, black below; the written-out cases below pin the edge.
uint32_t ModelMono(uint32_t v) {
  const uint32_t sum = ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF);
  return sum >= 384 ? 0xFFFFFF : 0x000000;
}

// The definition of a fill: every pixel of r on the canvas becomes rop(P, -, D).
void DefinedFill(Surface& s, const std::vector<win::RECT>& clip, win::RECT r, const Ink& ink,
                 uint8_t rop) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (!s.Contains(x, y) || !InClip(clip, x, y)) continue;
      const uint32_t v = ModelRop(rop, ink.At(x, y), 0, s.At(x, y));
      s.At(x, y) = s.monochrome ? ModelMono(v) : v;
    }
}

// The definition of a copy: every pixel of dst on the canvas that the source covers
// becomes rop(P, S, D), S read before anything was written.
void DefinedCopy(Surface& out, const std::vector<win::RECT>& clip, win::RECT dst,
                 const Surface& source, int srcX, int srcY, const SourceMap& map,
                 const Ink& pattern, uint8_t rop) {
  const Surface before = source;
  for (int y = dst.top; y < dst.bottom; ++y)
    for (int x = dst.left; x < dst.right; ++x) {
      const int sx = x - dst.left + srcX, sy = y - dst.top + srcY;
      if (!before.Contains(sx, sy) || !out.Contains(x, y) || !InClip(clip, x, y)) continue;
      const uint32_t v = ModelRop(rop, pattern.At(x, y), map.Map(before.At(sx, sy)), out.At(x, y));
      out.At(x, y) = out.monochrome ? ModelMono(v) : v;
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

// Pattern F0, source CC and destination AA in every byte give each bit position one of
// the eight combinations, so an operation's result is its own code in every byte.
struct RopCase {
  const char* name;
  uint8_t rop;
  uint32_t result;
};
const RopCase kRops[] = {
    {"BLACKNESS", 0x00, 0x000000}, {"NOTSRCERASE", 0x11, 0x111111}, {"NOTSRCCOPY", 0x33, 0x333333},
    {"SRCERASE", 0x44, 0x444444},  {"DSTINVERT", 0x55, 0x555555},   {"PATINVERT", 0x5A, 0x5A5A5A},
    {"SRCINVERT", 0x66, 0x666666}, {"SRCAND", 0x88, 0x888888},      {"NOP", 0xAA, 0xAAAAAA},
    {"PSDPxax", 0xB8, 0xB8B8B8},   {"MERGECOPY", 0xC0, 0xC0C0C0},   {"SRCCOPY", 0xCC, 0xCCCCCC},
    {"MERGEPAINT", 0xBB, 0xBBBBBB}, {"SRCPAINT", 0xEE, 0xEEEEEE},   {"PATCOPY", 0xF0, 0xF0F0F0},
    {"PATPAINT", 0xFB, 0xFBFBFB},  {"WHITENESS", 0xFF, 0xFFFFFF},
};

TEST(RasterOperation, GivesTheWrittenOutResultOnKnownPixels) {
  for (const RopCase& c : kRops) {
    SCOPED_TRACE(c.name);
    // High bytes on every input: no result keeps one.
    EXPECT_EQ(gdi::Rop3(c.rop, 0xFFF0F0F0, 0xFFCCCCCC, 0xFFAAAAAA), c.result);
    // Through a copy onto a row of pixels, which takes the short cuts of the common codes.
    Surface src(12, 1), dst(12, 1);
    for (auto& p : src.pixels) p = 0xCCCCCC;
    for (auto& p : dst.pixels) p = 0xAAAAAA;
    gdi::CopyRect(Canvas{&dst, {R(0, 0, 12, 1)}, false}, R(1, 0, 11, 1), src, 0, 0, SourceMap{},
                  Ink::Solid(0xF0F0F0), c.rop);
    EXPECT_EQ(dst.At(0, 0), 0xAAAAAAu);
    for (int x = 1; x < 11; ++x) ASSERT_EQ(dst.At(x, 0), c.result) << "x " << x;
    EXPECT_EQ(dst.At(11, 0), 0xAAAAAAu);
  }
}

struct MonoCase {
  const char* name;
  uint32_t colour, result;
};
const MonoCase kMonoCases[] = {
    {"black", 0x000000, 0x000000},          {"white", 0xFFFFFF, 0xFFFFFF},
    {"mid grey 128,128,128", 0x808080, 0xFFFFFF}, {"127,127,127", 0x7F7F7F, 0x000000},
    {"light grey", 0xC0C0C0, 0xFFFFFF},     {"dark grey 64,64,64", 0x404040, 0x000000},
    {"red", 0x0000FF, 0x000000},            {"yellow", 0x00FFFF, 0xFFFFFF},
    {"navy", 0x800000, 0x000000},           {"cyan", 0xFFFF00, 0xFFFFFF},
    {"sum 383", 0x7F8080, 0x000000},        {"sum 384", 0x7F8081, 0xFFFFFF},
    {"high byte set, 127 grey", 0xFF7F7F7F, 0x000000},
};

TEST(RasterMonochrome, KnownColoursBecomeWrittenOutBlackOrWhite) {
  for (const MonoCase& c : kMonoCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gdi::ToMonochrome(c.colour), c.result);
    // A solid brush filled onto a monochrome bitmap, and a colour picture copied onto one.
    Surface filled(10, 3);
    filled.monochrome = true;
    gdi::FillRect(Canvas{&filled, {R(0, 0, 10, 3)}, false}, R(0, 0, 10, 3), Ink::Solid(c.colour),
                  0xF0);
    Surface copied(10, 3), picture(10, 3);
    copied.monochrome = true;
    for (auto& p : picture.pixels) p = c.colour;
    gdi::CopyRect(Canvas{&copied, {R(0, 0, 10, 3)}, false}, R(0, 0, 10, 3), picture, 0, 0,
                  SourceMap{}, Ink{}, 0xCC);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 10; ++x) {
        ASSERT_EQ(filled.At(x, y), c.result) << "filled (" << x << ", " << y << ")";
        ASSERT_EQ(copied.At(x, y), c.result) << "copied (" << x << ", " << y << ")";
      }
  }
}

TEST(RasterCopy, ColourToMonochromeMakesTheBackgroundWhiteAndAllElseBlack) {
  // The background colour becomes white, every other colour black, however light.
  Surface picture(4, 1), out(4, 1);
  out.monochrome = true;
  picture.pixels = {0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C1};
  SourceMap toMono;
  toMono.kind = SourceMap::Kind::ColorToMono;
  toMono.white = 0xC0C0C0;
  gdi::CopyRect(Canvas{&out, {R(0, 0, 4, 1)}, false}, R(0, 0, 4, 1), picture, 0, 0, toMono, Ink{},
                0xCC);
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFFFFFF, 0x000000, 0x000000, 0x000000}));
}

TEST(RasterCopy, MonochromeToColourTakesTheTwoColours) {
  Surface mono(3, 1), out(3, 1);
  mono.monochrome = true;
  mono.pixels = {0x000000, 0xFFFFFF, 0x000000};
  SourceMap toColor;
  toColor.kind = SourceMap::Kind::MonoToColor;
  toColor.black = 0x102030;
  toColor.white = 0xF0E0D0;
  gdi::CopyRect(Canvas{&out, {R(0, 0, 3, 1)}, false}, R(0, 0, 3, 1), mono, 0, 0, toColor, Ink{},
                0xCC);
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0x102030, 0xF0E0D0, 0x102030}));
}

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
