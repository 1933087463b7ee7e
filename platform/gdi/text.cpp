// TextOut and text measurement.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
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

// The characters of the text, in a buffer kept between calls: a paint draws many texts.
const std::vector<char32_t>& Characters(const char* text, int count) {
  static std::vector<char32_t> chars;
  DecodeText(std::string_view(text ? text : "", static_cast<size_t>(count)), chars);
  return chars;
}

int Extent(const Font& font, const std::vector<char32_t>& chars) {
  int cx = 0;
  for (char32_t c : chars) cx += font.GlyphOf(c).advance;
  return cx;
}

}  // namespace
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
  const UINT horizontal = align & 6, vertical = align & 24;
  int top = y;
  if (vertical == TA_BASELINE) top = y - m.ascent;
  else if (vertical == TA_BOTTOM) top = y - m.height;
  // Glyphs may reach past their cell: the clip tests allow a cell's size more.
  const int reach = m.height + m.maxCharWidth;
  gdi::Canvas canvas = dc->MakeCanvas();
  if (!updateCp) {
    // A text whose rows lie wholly outside what may be drawn (a paint of another part of
    // the window) is not even decoded.
    if (!canvas.surface || count == 0) return TRUE;
    const int rowTop = dc->SurfaceY(top);
    if (!gdi::Meets(canvas, INT16_MIN, rowTop - reach, INT16_MAX, rowTop + m.height + reach))
      return TRUE;
  }
  const std::vector<char32_t>& chars = gdi::Characters(text, count);
  const int cx = gdi::Extent(*font, chars);
  int left = x;
  if (horizontal == TA_CENTER) left = x - cx / 2;
  else if (horizontal == TA_RIGHT) left = x - cx;
  if (updateCp && horizontal != TA_CENTER) {
    const int next = horizontal == TA_RIGHT ? x - cx : x + cx;
    dc->state.position.x = static_cast<int16_t>(next);
  }

  if (!canvas.surface || count == 0) return TRUE;
  const int sx = dc->SurfaceX(left), sy = dc->SurfaceY(top);
  const int baseline = sy + m.ascent;
  // Nor is one beside it drawn.
  if (!gdi::Meets(canvas, sx - reach, sy - reach, sx + cx + reach, sy + m.height + reach))
    return TRUE;
  if (dc->state.bkMode == OPAQUE) {
    auto c = [](int v) { return static_cast<int16_t>(v); };
    gdi::FillRect(canvas, RECT{c(sx), c(sy), c(sx + cx), c(sy + m.height)},
                  gdi::Ink::Solid(gdi::ToPixel(dc->state.bkColor)), 0xF0);
  }
  // The spans are gathered in one buffer kept between calls: a paint draws many texts.
  static std::vector<gdi::Span> ink;
  ink.clear();
  int pen = sx;
  for (char32_t c : chars) {
    const gdi::Glyph& g = font->GlyphOf(c);
    const int x = pen + g.left, y = baseline - g.top;
    for (const gdi::Glyph::Run& r : g.runs) ink.push_back({y + r.row, x + r.x0, x + r.x1});
    pen += g.advance;
  }
  if (m.underline) ink.push_back({baseline + 1, sx, sx + cx});
  if (m.strikeOut) ink.push_back({baseline - (m.ascent - m.internalLeading) / 3, sx, sx + cx});
  gdi::FillSpans(canvas, ink, gdi::Ink::Solid(gdi::ToPixel(dc->state.textColor)), 0xF0);
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, const char* text, int count) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  const gdi::Font* font = gdi::SelectedFont(*dc);
  if (!font) return 0;
  const int cx = gdi::Extent(*font, gdi::Characters(text, gdi::Length(text, count)));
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
