// TextOut, text measurement, and where two texts drawn at one place differ.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/text_change.h"
#include "platform/gdi/text_decode.h"

namespace gdi {
namespace {

const Font* SelectedFont(const Dc& dc) {
  if (const Font* font = FontOf(FindObject(dc.state.font, ObjKind::Font))) return font;
  return FontOf(FindObject(StockObject(win::SYSTEM_FONT), ObjKind::Font));
}

int Length(const char* text, int count) {
  if (!text) return 0;
  return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

// A text's characters, as the glyph loops below take them: plain ASCII bytes as they are
// (the dashboard's figures and times, which need no decoding), anything else decoded.
struct AsciiText {
  std::string_view bytes;
  size_t size() const { return bytes.size(); }
  char32_t operator[](size_t i) const { return static_cast<uint8_t>(bytes[i]); }
};

bool IsAscii(std::string_view bytes) {
  size_t i = 0;
  // Eight bytes at a time, then the rest.
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<uint8_t>(bytes[i]) >= 0x80) return false;
  return true;
}

// Calls use(chars) with the text's characters: the bytes themselves when they are ASCII,
// else a decoding in a buffer kept between calls (two, for the two texts a comparison
// takes).
template <typename Use>
auto WithCharacters(std::string_view text, int which, const Use& use) {
  if (IsAscii(text)) return use(AsciiText{text});
  static std::vector<char32_t> chars[2];
  DecodeText(text, chars[which]);
  return use(chars[which]);
}

template <typename Chars>
int Extent(const Font& font, const Chars& chars) {
  int cx = 0;
  for (size_t i = 0; i < chars.size(); ++i) cx += font.GlyphOf(chars[i]).advance;
  return cx;
}
int Extent(const Font& font, const AsciiText& text) {
  const int known = font.MeasuredWidth(text.bytes);
  if (known >= 0) return known;
  int cx = 0;
  for (size_t i = 0; i < text.size(); ++i) cx += font.GlyphOf(text[i]).advance;
  font.NoteWidth(text.bytes, cx);
  return cx;
}

// Where a text's cells begin, in the coordinates x and y are given in: the left of the
// first cell and the top of the cells, by the alignment.
struct Placement {
  int left = 0, top = 0, cx = 0;
};
template <typename Chars>
Placement Place(const Font& font, win::UINT align, int x, int y, const Chars& chars) {
  const FontMetrics& m = font.metrics;
  Placement p;
  p.cx = Extent(font, chars);
  const win::UINT horizontal = align & 6, vertical = align & 24;
  p.top = y;
  if (vertical == win::TA_BASELINE) p.top = y - m.ascent;
  else if (vertical == win::TA_BOTTOM) p.top = y - m.height;
  p.left = x;
  if (horizontal == win::TA_CENTER) p.left = x - p.cx / 2;
  else if (horizontal == win::TA_RIGHT) p.left = x - p.cx;
  return p;
}

// Draws the glyphs with their pens starting at surface x `pen` on `baseline`, in one
// colour, each only where the clip lets it: a glyph the clip does not reach costs no more
// than its box test. rows are the rows any glyph may reach; clip rectangles outside them
// are not looked at. The box of what was drawn is marked dirty.
template <typename Chars>
void DrawGlyphs(const Canvas& canvas, const Font& font, const Chars& chars, int pen,
                int baseline, int rowsTop, int rowsBottom, uint32_t value) {
  Surface& s = *canvas.surface;
  if (s.monochrome) value = ToMonochrome(value);
  // The clip rectangles across the text's rows (all of them, for a clip in many pieces),
  // and the box around them.
  constexpr size_t kNear = 8;
  win::RECT near[kNear];
  size_t count = 0;
  const win::RECT* rects = near;
  for (const win::RECT& c : canvas.clip) {
    if (c.bottom <= rowsTop || c.top >= rowsBottom) continue;
    if (count == kNear) {
      rects = canvas.clip.begin();
      count = canvas.clip.size();
      break;
    }
    near[count++] = c;
  }
  if (count == 0) return;
  win::RECT within = rects[0];
  for (size_t k = 1; k < count; ++k)
    within = {std::min(within.left, rects[k].left), std::min(within.top, rects[k].top),
              std::max(within.right, rects[k].right), std::max(within.bottom, rects[k].bottom)};
  int l = INT16_MAX, t = INT16_MAX, r = INT16_MIN, b = INT16_MIN;
  for (size_t i = 0; i < chars.size(); ++i) {
    const Glyph& g = font.GlyphOf(chars[i]);
    const int gx = pen + g.left, gy = baseline - g.top;
    pen += g.advance;
    if (g.runs.empty() || gx >= within.right || gx + g.width <= within.left ||
        gy >= within.bottom || gy + g.height <= within.top)
      continue;
    bool drew = false;
    auto draw = [&](const win::RECT& c) {
      if (gx >= c.right || gx + g.width <= c.left || gy >= c.bottom || gy + g.height <= c.top)
        return;
      const bool inside = gx >= c.left && gx + g.width <= c.right && gy >= c.top &&
                          gy + g.height <= c.bottom;
      for (const Glyph::Run& run : g.runs) {
        const int y = gy + run.row;
        int x0 = gx + run.x0, x1 = gx + run.x1;
        if (!inside) {
          if (y < c.top || y >= c.bottom) continue;
          x0 = std::max<int>(x0, c.left);
          x1 = std::min<int>(x1, c.right);
        }
        uint32_t* p = s.pixels.data() + static_cast<size_t>(y) * s.width;
        for (int x = x0; x < x1; ++x) p[x] = value;
      }
      drew = true;
    };
    for (size_t k = 0; k < count; ++k) draw(rects[k]);
    if (!drew) continue;
    l = std::min(l, gx);
    t = std::min(t, gy);
    r = std::max(r, gx + g.width);
    b = std::max(b, gy + g.height);
  }
  if (!canvas.trackDirty || l >= r) return;
  const win::RECT drawn{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                        static_cast<int16_t>(b)};
  for (const win::RECT& c : canvas.clip) {
    const win::RECT part{std::max(c.left, drawn.left), std::max(c.top, drawn.top),
                         std::min(c.right, drawn.right), std::min(c.bottom, drawn.bottom)};
    if (part.left < part.right && part.top < part.bottom) s.dirty.Add(part);
  }
}

// Grows box (left, top, right, bottom) to hold the given one.
void Grow(int box[4], int l, int t, int r, int b) {
  if (l >= r || t >= b) return;
  box[0] = std::min(box[0], l);
  box[1] = std::min(box[1], t);
  box[2] = std::max(box[2], r);
  box[3] = std::max(box[3], b);
}

// Grows box to hold every pixel glyphs[from, to) may set when the first of them has its
// pen at `pen`: their cells (an opaque background fills them) and their ink.
template <typename Chars>
void GrowByGlyphs(int box[4], const Font& font, const Chars& chars, size_t from, size_t to,
                  int pen, int top) {
  const FontMetrics& m = font.metrics;
  const int baseline = top + m.ascent;
  for (size_t i = from; i < to; ++i) {
    const Glyph& g = font.GlyphOf(chars[i]);
    Grow(box, pen, top, pen + g.advance, top + m.height);
    if (!g.runs.empty())
      Grow(box, pen + g.left, baseline - g.top, pen + g.left + g.width,
           baseline - g.top + g.height);
    pen += g.advance;
  }
}

// The rows underline and strike-out draw across the whole text, from its first cell to
// past its last.
void GrowByLines(int box[4], const Font& font, const Placement& p) {
  const FontMetrics& m = font.metrics;
  const int baseline = p.top + m.ascent;
  if (m.underline) Grow(box, p.left, baseline + 1, p.left + p.cx, baseline + 2);
  if (m.strikeOut) {
    const int y = baseline - (m.ascent - m.internalLeading) / 3;
    Grow(box, p.left, y, p.left + p.cx, y + 1);
  }
}

template <typename CharsA, typename CharsB>
win::RECT Change(const Font& font, win::UINT align, int y, int xBefore, const CharsA& a,
                 int xAfter, const CharsB& b) {
  const Placement pa = Place(font, align, xBefore, y, a);
  const Placement pb = Place(font, align, xAfter, y, b);
  // Glyphs alike at the same pen position draw alike: the same pixels at the start of
  // both texts, and at their ends where both end at the same place.
  size_t first = 0;
  int penA = pa.left, penB = pb.left;
  if (pa.left == pb.left && pa.top == pb.top) {
    while (first < a.size() && first < b.size() && a[first] == b[first]) {
      const int advance = font.GlyphOf(a[first]).advance;
      penA += advance;
      penB += advance;
      ++first;
    }
  }
  size_t endA = a.size(), endB = b.size();
  if (pa.left + pa.cx == pb.left + pb.cx && pa.top == pb.top) {
    while (endA > first && endB > first && a[endA - 1] == b[endB - 1]) {
      --endA;
      --endB;
    }
  }
  int box[4] = {INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
  GrowByGlyphs(box, font, a, first, endA, penA, pa.top);
  GrowByGlyphs(box, font, b, first, endB, penB, pb.top);
  if (pa.left != pb.left || pa.cx != pb.cx || pa.top != pb.top) {
    GrowByLines(box, font, pa);
    GrowByLines(box, font, pb);
  }
  if (box[0] >= box[2]) return {};
  auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  return win::RECT{c(box[0]), c(box[1]), c(box[2]), c(box[3])};
}

}  // namespace

win::RECT TextChange(win::HDC hdc, int y, int xBefore, std::string_view before, int xAfter,
                     std::string_view after) {
  Dc* dc = FindDc(hdc);
  if (!dc) return {};
  const Font* font = SelectedFont(*dc);
  if (!font) return {};
  const win::UINT align = dc->state.textAlign;
  return WithCharacters(before, 0, [&](const auto& a) {
    return WithCharacters(after, 1, [&](const auto& b) {
      return Change(*font, align, y, xBefore, a, xAfter, b);
    });
  });
}

int Font::MeasuredWidth(std::string_view bytes) const {
  // The figures and times kept differ mostly in their last characters: those are
  // compared first.
  const size_t n = bytes.size();
  for (const Measured& m : measured_)
    if (m.width >= 0 && m.length == n && (n == 0 || m.bytes[n - 1] == bytes[n - 1]) &&
        (n < 4 || m.bytes[n - 4] == bytes[n - 4]) &&
        (n == 0 || std::memcmp(m.bytes, bytes.data(), n) == 0))
      return m.width;
  return -1;
}

void Font::NoteWidth(std::string_view bytes, int width) const {
  if (bytes.size() > sizeof measured_[0].bytes) return;
  Measured& m = measured_[nextMeasured_];
  nextMeasured_ = static_cast<uint8_t>((nextMeasured_ + 1) % measured_.size());
  m.length = static_cast<uint8_t>(bytes.size());
  if (!bytes.empty()) std::memcpy(m.bytes, bytes.data(), bytes.size());
  m.width = width;
}

}  // namespace gdi

namespace win {

using gdi::Dc;
using gdi::FindDc;

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
  Dc* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const gdi::Font* font = gdi::SelectedFont(*dc);
  if (!font) return FALSE;
  count = gdi::Length(text, count);
  const gdi::FontMetrics& m = font->metrics;
  const UINT align = dc->state.textAlign;
  const bool updateCp = (align & TA_UPDATECP) != 0;
  if (updateCp) {
    x = dc->state.position.x;
    y = dc->state.position.y;
  }
  // Glyphs may reach past their cell: the clip tests allow a cell's size more.
  const int reach = m.height + m.maxCharWidth;
  const gdi::Canvas& canvas = dc->MakeCanvas();
  if (!updateCp) {
    // A text whose rows lie wholly outside what may be drawn (a paint of another part of
    // the window) is not even decoded.
    if (!canvas.surface || canvas.clip.empty() || count == 0) return TRUE;
    int top = y;
    if ((align & 24) == TA_BASELINE) top = y - m.ascent;
    else if ((align & 24) == TA_BOTTOM) top = y - m.height;
    const int rowTop = dc->SurfaceY(top);
    if (!gdi::Meets(canvas, INT16_MIN, rowTop - reach, INT16_MAX, rowTop + m.height + reach))
      return TRUE;
  }
  const std::string_view bytes(text ? text : "", static_cast<size_t>(count));
  gdi::WithCharacters(bytes, 0, [&](const auto& chars) {
    const gdi::Placement place = gdi::Place(*font, align, x, y, chars);
    const int cx = place.cx;
    if (updateCp && (align & 6) != TA_CENTER) {
      const int next = (align & 6) == TA_RIGHT ? x - cx : x + cx;
      dc->state.position.x = static_cast<int16_t>(next);
    }
    if (!canvas.surface || canvas.clip.empty() || count == 0) return 0;
    const int sx = dc->SurfaceX(place.left), sy = dc->SurfaceY(place.top);
    const int baseline = sy + m.ascent;
    // Nor is one beside it drawn.
    if (!gdi::Meets(canvas, sx - reach, sy - reach, sx + cx + reach, sy + m.height + reach))
      return 0;
    if (dc->state.bkMode == OPAQUE) {
      auto c = [](int v) { return static_cast<int16_t>(v); };
      gdi::FillRect(canvas, RECT{c(sx), c(sy), c(sx + cx), c(sy + m.height)},
                    gdi::Ink::Solid(gdi::ToPixel(dc->state.bkColor)), gdi::kPatCopy);
    }
    const uint32_t ink = gdi::ToPixel(dc->state.textColor);
    gdi::DrawGlyphs(canvas, *font, chars, sx, baseline, sy - reach, sy + m.height + reach, ink);
    if (m.underline || m.strikeOut) {
      static std::vector<gdi::Span> lines;
      lines.clear();
      if (m.underline) lines.push_back({baseline + 1, sx, sx + cx});
      if (m.strikeOut)
        lines.push_back({baseline - (m.ascent - m.internalLeading) / 3, sx, sx + cx});
      gdi::FillSpans(canvas, lines, gdi::Ink::Solid(ink), gdi::kPatCopy);
    }
    return 0;
  });
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, const char* text, int count) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  const gdi::Font* font = gdi::SelectedFont(*dc);
  if (!font) return 0;
  const int length = gdi::Length(text, count);
  const int cx = gdi::WithCharacters(
      std::string_view(text ? text : "", static_cast<size_t>(length)), 0,
      [&](const auto& chars) { return gdi::Extent(*font, chars); });
  return static_cast<DWORD>(MAKELONG(cx, font->metrics.height));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* out) {
  Dc* dc = FindDc(hdc);
  if (!dc || !out) return FALSE;
  const gdi::Font* font = gdi::SelectedFont(*dc);
  if (!font) return FALSE;
  const gdi::FontMetrics& m = font->metrics;
  auto s = [](int v) { return static_cast<int16_t>(v); };
  TEXTMETRIC tm;
  tm.tmHeight = s(m.height);
  tm.tmAscent = s(m.ascent);
  tm.tmDescent = s(m.descent);
  tm.tmInternalLeading = s(m.internalLeading);
  tm.tmExternalLeading = s(m.externalLeading);
  tm.tmAveCharWidth = s(m.aveCharWidth);
  tm.tmMaxCharWidth = s(m.maxCharWidth);
  tm.tmWeight = s(m.weight);
  tm.tmItalic = m.italic;
  tm.tmUnderlined = m.underline;
  tm.tmStruckOut = m.strikeOut;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = 0x20;
  // Variable pitch (bit 0 set, as Windows has it), Swiss family; TrueType when scalable.
  tm.tmPitchAndFamily = static_cast<BYTE>(0x20 | 0x01 | (m.raster ? 0 : 0x04));
  tm.tmCharSet = font->request.charSet;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  *out = tm;
  return TRUE;
}

}  // namespace win
