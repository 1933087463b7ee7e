#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

win::RECT Intersect(const win::RECT& a, const win::RECT& b) {
  return win::RECT{std::max(a.left, b.left), std::max(a.top, b.top),
                   std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
bool Empty(const win::RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// A solid ink put down as it is, or black or white: one value for every pixel it reaches.
bool OneValue(const Ink& ink, uint8_t rop) {
  return ink.kind != Ink::Kind::Pattern &&
         (rop == kPatCopy || rop == kBlackness || rop == kWhiteness);
}
uint32_t ValueOf(const Ink& ink, uint8_t rop) {
  return rop == kPatCopy ? ink.pixel : rop == kBlackness ? 0 : 0xFFFFFF;
}

void MarkDirty(const Canvas& canvas, const win::RECT& bounds) {
  if (!canvas.trackDirty) return;
  for (const auto& c : canvas.clip) {
    win::RECT r = Intersect(c, bounds);
    if (!Empty(r)) canvas.surface->dirty.Add(r);
  }
}

win::RECT ToRect(int l, int t, int r, int b) {
  auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  return win::RECT{c(l), c(t), c(r), c(b)};
}

// Keeps only the colour of n pixels. Blocks of a fixed eight let the compiler use vector
// instructions even where it does not vectorise loops of unknown length.
void ClearHighBytes(uint32_t* p, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8)
    for (int k = 0; k < 8; ++k) p[i + k] &= 0xFFFFFF;
  for (; i < n; ++i) p[i] &= 0xFFFFFF;
}

// Repeats out's first `done` pixels over the rest of its n, copying what is filled so
// far onto what follows: a handful of memcpy calls for a whole row.
void RepeatPrefix(uint32_t* out, int done, int n) {
  for (; done < n; done *= 2)
    std::memcpy(out + done, out, sizeof(uint32_t) * std::min(done, n - done));
}

// n pixels of one value, four at a time; long runs are repeated from their first sixteen.
void FillPixels(uint32_t* out, int n, uint32_t value) {
  typedef uint32_t Four __attribute__((vector_size(16)));
  const Four four = {value, value, value, value};
  const int first = n < 32 ? n : 16;
  int i = 0;
  for (; i + 4 <= first; i += 4) std::memcpy(out + i, &four, sizeof four);
  for (; i < first; ++i) out[i] = value;
  RepeatPrefix(out, first, n);
}

// Fills row[x0, x1) with the pattern row line as it lies from alignX: the first eight
// pixels are put in place, then the filled part is copied onto the rest, doubling.
void PatternRun(uint32_t* row, int x0, int x1, const uint32_t* line, int alignX) {
  const int n = x1 - x0;
  uint32_t* out = row + x0;
  for (int i = 0; i < n && i < 8; ++i) out[i] = line[(x0 + i - alignX) & 7] & 0xFFFFFF;
  RepeatPrefix(out, 8, n);
}

// Whether the pattern lands as it is, so rows repeat every eight rows.
bool PlainPattern(const Surface& s, const Ink& ink, uint8_t rop) {
  return ink.kind == Ink::Kind::Pattern && rop == kPatCopy && !s.monochrome;
}

// Applies the operation to one clipped run of pixels: the one place pixels are written.
void ApplyRun(Surface& s, int y, int x0, int x1, const Ink& ink, uint8_t rop) {
  uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
  const bool mono = s.monochrome;
  if (OneValue(ink, rop)) {
    uint32_t v = ValueOf(ink, rop);
    if (mono) v = ToMonochrome(v);
    FillPixels(row + x0, x1 - x0, v);
    return;
  }
  if (PlainPattern(s, ink, rop)) {
    // A pattern copied as it is (a window's background): one row of the pattern, repeated.
    PatternRun(row, x0, x1, &ink.pattern[static_cast<size_t>(((y - ink.alignY) & 7) * 8)],
               ink.alignX);
    return;
  }
  for (int x = x0; x < x1; ++x) {
    uint32_t v = Rop3(rop, ink.At(x, y), 0, row[x]);
    row[x] = mono ? ToMonochrome(v) : v;
  }
}

// The rows of part combined with src's pixels displaced by (dx, dy) as op(source pixel,
// destination pixel) says: the pattern-less operations icons and pictures are drawn
// with, one tight loop a row. out and src differ.
const uint32_t* SourceRow(const Surface& src, int y) {
  return src.pixels.data() + static_cast<size_t>(y) * src.width;
}

template <typename Op>
void CombineRows(Surface& out, const win::RECT& part, const Surface& src, int dx, int dy,
                 Op op) {
  const int w = part.right - part.left;
  for (int y = part.top; y < part.bottom; ++y) {
    const uint32_t* in = SourceRow(src, y + dy) + part.left + dx;
    uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * out.width + part.left;
    for (int i = 0; i < w; ++i) row[i] = op(in[i], row[i]) & 0xFFFFFF;
  }
}

// The common blits done row by row: true when it was one of them. Every other
// combination takes the per-pixel path through Rop3.
bool FastCopy(Surface& out, const win::RECT& part, const Surface& src, int dx, int dy,
              const SourceMap& map, uint8_t rop) {
  if (out.monochrome) return false;
  if (map.kind == SourceMap::Kind::MonoToColor && rop == 0xCC) {
    if (&out == &src) return false;
    const uint32_t black = map.black, white = map.white;
    CombineRows(out, part, src, dx, dy,
                [=](uint32_t s, uint32_t) { return s ? white : black; });
    return true;
  }
  if (map.kind != SourceMap::Kind::Direct) return false;
  if (rop == 0xCC) {
    // A plain copy, also within one surface: rows in the order that reads each source row
    // before it is overwritten, memmove within a row.
    const int w = part.right - part.left;
    const bool up = &out == &src && dy < 0;
    for (int i = 0; i < part.bottom - part.top; ++i) {
      const int y = up ? part.bottom - 1 - i : part.top + i;
      const uint32_t* in = SourceRow(src, y + dy) + part.left + dx;
      uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * out.width + part.left;
      std::memmove(row, in, sizeof(uint32_t) * w);
      ClearHighBytes(row, w);
    }
    return true;
  }
  if (&out == &src) return false;
  // Each operation is its own instance of the loop, so the operation is inlined.
  auto combine = [&](auto op) { CombineRows(out, part, src, dx, dy, op); };
  switch (rop) {
    case 0x88: combine([](uint32_t s, uint32_t d) { return s & d; }); break;
    case 0x66: combine([](uint32_t s, uint32_t d) { return s ^ d; }); break;
    case 0xEE: combine([](uint32_t s, uint32_t d) { return s | d; }); break;
    default: return false;
  }
  return true;
}

}  // namespace

uint32_t Rop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
  switch (rop) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return s & 0xFFFFFF;
    case 0xF0: return p & 0xFFFFFF;
    case 0x88: return s & d & 0xFFFFFF;
    case 0xEE: return (s | d) & 0xFFFFFF;
    case 0x66: return (s ^ d) & 0xFFFFFF;
    case 0x33: return ~s & 0xFFFFFF;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x5A: return (p ^ d) & 0xFFFFFF;
    case 0xAA: return d & 0xFFFFFF;
    default: break;
  }
  // Any other code: the OR of the minterms whose bit is set in rop, the bit index being
  // pattern * 4 + source * 2 + destination.
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((rop >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

uint32_t ToMonochrome(uint32_t pixel) {
  int sum = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
  return sum >= 384 ? 0xFFFFFF : 0x000000;
}

bool Meets(const Canvas& canvas, int left, int top, int right, int bottom) {
  for (const win::RECT& c : canvas.clip)
    if (c.left < right && left < c.right && c.top < bottom && top < c.bottom) return true;
  return false;
}

void FillRect(const Canvas& canvas, win::RECT r, const Ink& ink, uint8_t rop) {
  if (!canvas.surface || Empty(r)) return;
  Surface& s = *canvas.surface;
  if (OneValue(ink, rop)) {
    // One colour: each row a plain fill (a window's background, a box's inside).
    uint32_t v = ValueOf(ink, rop);
    if (s.monochrome) v = ToMonochrome(v);
    for (const auto& c : canvas.clip) {
      const win::RECT part = Intersect(c, r);
      if (Empty(part)) continue;
      uint32_t* row = s.pixels.data() + static_cast<size_t>(part.top) * s.width + part.left;
      for (int y = part.top; y < part.bottom; ++y, row += s.width)
        FillPixels(row, part.right - part.left, v);
    }
    MarkDirty(canvas, r);
    return;
  }
  for (const auto& c : canvas.clip) {
    win::RECT part = Intersect(c, r);
    if (Empty(part)) continue;
    const bool repeats = PlainPattern(s, ink, rop);
    for (int y = part.top; y < part.bottom; ++y) {
      if (repeats && y >= part.top + 8) {
        // The pattern's rows repeat: this one is the row eight above.
        uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width + part.left;
        std::memcpy(row, row - 8 * static_cast<size_t>(s.width),
                    sizeof(uint32_t) * (part.right - part.left));
        continue;
      }
      ApplyRun(s, y, part.left, part.right, ink, rop);
    }
  }
  MarkDirty(canvas, r);
}

void FillSpans(const Canvas& canvas, const std::vector<Span>& spans, const Ink& ink,
               uint8_t rop) {
  if (!canvas.surface || spans.empty()) return;
  int l = spans[0].x0, t = spans[0].y, r = spans[0].x1, b = spans[0].y + 1;
  for (const Span& sp : spans) {
    if (sp.x0 >= sp.x1) continue;
    l = std::min(l, sp.x0);
    r = std::max(r, sp.x1);
    t = std::min(t, sp.y);
    b = std::max(b, sp.y + 1);
  }
  const win::RECT bounds = ToRect(l, t, r, b);
  Surface& s = *canvas.surface;
  // A solid colour is a plain fill of each span.
  const bool solid = OneValue(ink, rop);
  uint32_t value = ValueOf(ink, rop);
  if (s.monochrome) value = ToMonochrome(value);
  // Only the clip rectangles the spans can reach are asked about each span.
  for (const auto& c : canvas.clip) {
    const win::RECT part = Intersect(c, bounds);
    if (Empty(part)) continue;
    for (const Span& sp : spans) {
      if (sp.y < part.top || sp.y >= part.bottom) continue;
      const int x0 = std::max<int>(sp.x0, part.left), x1 = std::min<int>(sp.x1, part.right);
      if (x0 >= x1) continue;
      if (!solid) {
        ApplyRun(s, sp.y, x0, x1, ink, rop);
        continue;
      }
      FillPixels(s.pixels.data() + static_cast<size_t>(sp.y) * s.width + x0, x1 - x0, value);
    }
  }
  MarkDirty(canvas, bounds);
}

void CopyRect(const Canvas& canvas, win::RECT dst, const Surface& src, int srcX, int srcY,
              const SourceMap& map, const Ink& pattern, uint8_t rop) {
  if (!canvas.surface || Empty(dst)) return;
  // Only the part that the source covers is combined. The offset from destination to
  // source is taken before that cut, which moves dst's corner but not the source.
  const int dx = srcX - dst.left, dy = srcY - dst.top;
  win::RECT covered = ToRect(dst.left - srcX, dst.top - srcY, dst.left - srcX + src.width,
                             dst.top - srcY + src.height);
  dst = Intersect(dst, covered);
  if (Empty(dst)) return;
  Surface& out = *canvas.surface;
  const bool same = &out == &src;
  for (const auto& c : canvas.clip) {
    win::RECT part = Intersect(c, dst);
    if (Empty(part)) continue;
    if (!RopUsesPattern(rop) && FastCopy(out, part, src, dx, dy, map, rop)) continue;
    // Overlapping copies within one surface go in the order that reads each source
    // pixel before it is overwritten.
    const bool up = same && dy < 0;
    const bool left = same && dy == 0 && dx < 0;
    for (int i = 0; i < part.bottom - part.top; ++i) {
      int y = up ? part.bottom - 1 - i : part.top + i;
      const uint32_t* in = src.pixels.data() + static_cast<size_t>(y + dy) * src.width;
      uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * out.width;
      for (int j = 0; j < part.right - part.left; ++j) {
        int x = left ? part.right - 1 - j : part.left + j;
        uint32_t s = map.Map(in[x + dx]);
        uint32_t v = Rop3(rop, pattern.At(x, y), s, row[x]);
        row[x] = out.monochrome ? ToMonochrome(v) : v;
      }
    }
  }
  MarkDirty(canvas, dst);
}

}  // namespace gdi
