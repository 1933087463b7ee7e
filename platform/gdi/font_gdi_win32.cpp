// Realising fonts on Windows: the system's GDI makes the font (Arial stands for the
// raster faces, at Windows' fixed sizes) and draws each glyph as a monochrome bitmap. A
// character the face lacks draws as the face's box for missing characters: this backend
// looks for no other face.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>
#include <map>

#include "platform/gdi/font.h"
#include "platform/kernel/win32_api.h"

namespace gdi {
namespace {

long renderedGlyphs = 0;
long lookupReleases = 0;

bool SameName(const std::string& a, const char* b) { return _stricmp(a.c_str(), b) == 0; }

// The raster faces of Windows 3.1 exist only in these cell heights (8, 10, 12, 14, 18
// and 24 points at 96 dpi).
constexpr std::array<int, 6> kRasterCells = {13, 16, 20, 24, 29, 37};

bool IsRasterFace(const std::string& face) {
  return SameName(face, "Helv") || SameName(face, "MS Sans Serif") || SameName(face, "System");
}

struct RasterSize {
  int cell = 0;
  int ascent = 0;
};

// The nearest raster size not above the request; below the smallest, the smallest. The
// ascent is 11/13 of the cell, as in the 8-point face (cell 13, ascent 11).
RasterSize RasterSizeFor(int requestHeight) {
  auto emOf = [](int cell) { return cell * 11 / 13; };
  int cell = kRasterCells[0];
  for (int c : kRasterCells) {
    const bool fits = requestHeight > 0 ? c <= requestHeight
                      : requestHeight < 0 ? emOf(c) <= -requestHeight
                                          : c == kRasterCells[0];
    if (fits) cell = c;
  }
  return RasterSize{cell, emOf(cell)};
}

// One memory DC for every measurement: glyphs are drawn into our own buffers.
HDC MeasuringDc() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

}  // namespace

// A GDI font with the glyphs drawn from it so far.
class Face {
 public:
  explicit Face(HFONT font) : font_(font) {}
  ~Face() { DeleteObject(font_); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  HFONT handle() const { return font_; }

  const Glyph& GlyphOf(char32_t ch) {
    auto& slot = glyphs_[ch];
    if (!slot) slot = std::make_unique<Glyph>(Render(ch));
    return *slot;
  }

 private:
  Glyph Render(char32_t ch) {
    ++renderedGlyphs;
    Glyph g;
    HDC dc = MeasuringDc();
    HGDIOBJ old = SelectObject(dc, font_);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    // GetGlyphOutlineW takes one UTF-16 unit: characters beyond them draw nothing.
    if (ch > 0xFFFF) return g;
    const UINT code = static_cast<UINT>(ch);
    const DWORD size = GetGlyphOutlineW(dc, code, GGO_BITMAP, &gm, 0, nullptr, &identity);
    if (size != GDI_ERROR) {
      g.advance = gm.gmCellIncX;
      std::vector<uint8_t> bits(size);
      // A blank (the space) has no bitmap, only its advance.
      if (size > 0 && GetGlyphOutlineW(dc, code, GGO_BITMAP, &gm, size, bits.data(), &identity) !=
                          GDI_ERROR) {
        g.left = gm.gmptGlyphOrigin.x;
        g.top = gm.gmptGlyphOrigin.y;
        g.width = static_cast<int>(gm.gmBlackBoxX);
        g.height = static_cast<int>(gm.gmBlackBoxY);
        const size_t pitch = ((static_cast<size_t>(g.width) + 31) / 32) * 4;  // DWORD rows
        g.ink.assign(static_cast<size_t>(g.width) * g.height, 0);
        for (int y = 0; y < g.height && (y + 1) * pitch <= bits.size(); ++y) {
          const uint8_t* row = bits.data() + static_cast<size_t>(y) * pitch;
          for (int x = 0; x < g.width; ++x)
            g.ink[static_cast<size_t>(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
        BuildGlyphRuns(g);
      }
    }
    SelectObject(dc, old);
    return g;
  }

  HFONT font_;
  std::map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

const Glyph& Font::FindGlyph(char32_t ch) const {
  const Glyph& g = face->GlyphOf(ch);
  if (ch < near_.size()) near_[ch] = &g;
  return g;
}

long RenderedGlyphCount() { return renderedGlyphs; }

// No fallback face is ever searched for here.
long FallbackSearchCount() { return 0; }

// Windows finds faces itself: nothing of ours to let go.
void ReleaseFontLookups() { ++lookupReleases; }
long FontLookupReleaseCount() { return lookupReleases; }

std::string SubstituteFace(const std::string& face) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"Helv", "Arial"},           {"MS Sans Serif", "Arial"}, {"Helvetica", "Arial"},
      {"System", "Arial"},         {"Tms Rmn", "Times New Roman"}, {"Times", "Times New Roman"},
      {"Courier", "Courier New"},
  };
  if (face.empty()) return "Arial";
  for (const auto& [from, to] : kTable)
    if (SameName(face, from)) return to;
  return face;
}

namespace {

// The mean advance of the lower-case letters: the average character width, measured as
// the Linux backend measures it, so dialog units agree between the builds.
int AverageWidth(Face& face) {
  int sum = 0;
  for (int c = 'a'; c <= 'z'; ++c) sum += face.GlyphOf(static_cast<uint8_t>(c)).advance;
  return (sum + 13) / 26;
}

}  // namespace

std::shared_ptr<Font> RealiseUncached(const LogFont& request) {
  const bool bold = request.weight >= 600;
  const std::string family = SubstituteFace(request.face);
  const bool raster = IsRasterFace(request.face);
  RasterSize size;
  int height = request.height;
  if (raster) {
    size = RasterSizeFor(request.height);
    height = -size.ascent;  // the character height of the fixed size
  }
  HFONT handle = CreateFontA(height, raster ? 0 : request.width, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                             request.italic, request.underline, request.strikeOut, ANSI_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, family.c_str());
  if (!handle) return nullptr;
  auto face = std::make_shared<Face>(handle);

  HDC dc = MeasuringDc();
  HGDIOBJ old = SelectObject(dc, handle);
  TEXTMETRICA tm{};
  const bool measured = GetTextMetricsA(dc, &tm) != 0;
  SelectObject(dc, old);
  if (!measured) return nullptr;

  FontMetrics m;
  if (raster) {
    m.raster = true;
    m.height = size.cell;
    m.ascent = size.ascent;
    m.descent = size.cell - size.ascent;
    m.internalLeading = std::max(0, m.height - size.ascent);
  } else {
    m.height = tm.tmHeight;
    m.ascent = tm.tmAscent;
    m.descent = tm.tmDescent;
    m.internalLeading = tm.tmInternalLeading;
  }
  m.externalLeading = 0;
  m.aveCharWidth = AverageWidth(*face);
  m.maxCharWidth = tm.tmMaxCharWidth;
  return MakeFont(request, std::move(face), m, bold);
}


}  // namespace gdi
