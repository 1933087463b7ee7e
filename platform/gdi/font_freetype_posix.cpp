// Realising fonts on Linux: the face-name substitution table, fontconfig for the file,
// FreeType for monochrome hinted glyphs, and Windows' sizes for the raster faces.
#include "platform/gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>
#include <cstdio>
#include <set>
#include <tuple>
#include <unordered_map>

namespace gdi {

namespace {

long renderedGlyphs = 0;
long fallbackSearches = 0;
long lookupReleases = 0;

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The raster faces of Windows 3.1 exist only in these cell heights (8, 10, 12, 14, 18
// and 24 points at 96 dpi).
constexpr std::array<int, 6> kRasterCells = {13, 16, 20, 24, 29, 37};

bool IsRasterFace(const std::string& face) {
  return SameName(face, "Helv") || SameName(face, "MS Sans Serif") || SameName(face, "System");
}

struct FaceFile {
  std::string path;
  int index = 0;
  bool bold = false;    // the file's own weight is bold
  bool italic = false;  // the file's own slant is italic
};

// fontconfig's configuration, our own rather than its default one, so that letting it go
// frees what we parsed and leaves alone any other library's use of fontconfig (an icon
// loader's text). Faces found are remembered apart from it; it is needed again only to
// find a face or fallback not asked for before.
FcConfig* lookups = nullptr;

void FreeLookups() {
  if (lookups) FcConfigDestroy(lookups);
  lookups = nullptr;
}

FcConfig* Lookups() {
  if (lookups) return lookups;
  lookups = FcInitLoadConfigAndFonts();
  static bool told = false;
  if (!lookups && !told) {
    std::fprintf(stderr, "trelvio: fontconfig cannot be set up: no fonts, no text\n");
    told = true;
  }
  // Freed when the program ends, with fontconfig's own tables, so leak checkers see a
  // clean exit.
  static const bool hooked = [] {
    std::atexit([] {
      FreeLookups();
      FcFini();
    });
    return true;
  }();
  (void)hooked;
  return lookups;
}

// The best face of the family; with a character, the best face that has it, which is
// fontconfig's fallback for a character the family lacks. An empty path when none.
FaceFile MatchFaceFile(const std::string& family, bool bold, bool italic, char32_t needs = 0) {
  FaceFile out;
  FcConfig* config = Lookups();
  if (!config) return out;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (needs != 0) {
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, needs);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match && needs != 0) {
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, needs)) {
      FcPatternDestroy(match);
      match = nullptr;  // the closest face lacks it too: no face has it
    }
  }
  if (match) {
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      out.path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(match, FC_SLANT, 0, &slant);
      out.index = index;
      out.bold = weight >= FC_WEIGHT_DEMIBOLD;
      out.italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return out;
}

FaceFile FindFaceFile(const std::string& family, bool bold, bool italic) {
  // A program asks for a handful of faces, again and again: each answer is kept.
  static std::map<std::tuple<std::string, bool, bool>, FaceFile> found;
  const auto key = std::make_tuple(family, bold, italic);
  auto it = found.find(key);
  if (it == found.end()) it = found.emplace(key, MatchFaceFile(family, bold, italic)).first;
  return it->second;
}

}  // namespace

// A FreeType face at one size with the glyphs rendered from it so far. A character the
// face lacks is drawn from the face fontconfig names for it, at the same size, and kept
// here like its own, so measuring and drawing always agree.
class Face {
 public:
  // family, bold and italic: what was asked for, which a fallback face should match.
  Face(FT_Face face, std::string family, bool bold, bool italic, int xPixels, int yPixels,
       bool embolden, bool slant)
      : face_(face), family_(std::move(family)), bold_(bold), italic_(italic),
        xPixels_(xPixels), yPixels_(yPixels), embolden_(embolden), slant_(slant) {}
  ~Face() { FT_Done_Face(face_); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  FT_Face ft() const { return face_; }

  const Glyph& GlyphOf(char32_t ch) {
    std::unique_ptr<Glyph>& slot = ch < latin_.size() ? latin_[ch] : others_[ch];
    if (!slot) slot = std::make_unique<Glyph>(Make(ch));
    return *slot;
  }

 private:
  Glyph Make(char32_t ch) {
    const FT_UInt index = FT_Get_Char_Index(face_, ch);
    if (index == 0 && WantsFallback(ch)) {
      if (Face* other = FallbackFor(ch)) return other->GlyphOf(ch);
    }
    return Render(index);
  }

  // Control characters and unassigned bytes have no picture in any face.
  static bool WantsFallback(char32_t ch) {
    return ch >= 0x20 && !(ch >= 0x7F && ch < 0xA0) && ch != 0xFFFD;
  }

  Face* FallbackFor(char32_t ch);

  Glyph Render(FT_UInt index) {
    ++renderedGlyphs;
    Glyph g;
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return g;
    FT_GlyphSlot s = face_->glyph;
    if (s->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (slant_) {
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
        FT_Outline_Transform(&s->outline, &shear);
      }
      // A face without a bold version is thickened by one pixel.
      if (embolden_) FT_Outline_Embolden(&s->outline, 64);
    }
    if (FT_Render_Glyph(s, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap& bm = s->bitmap;
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.advance = static_cast<int>((s->advance.x + 32) >> 6) + (embolden_ ? 1 : 0);
    g.ink.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = bm.buffer + y * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                      : row[x] >= 128;
        g.ink[static_cast<size_t>(y) * g.width + x] = on ? 1 : 0;
      }
    }
    BuildGlyphRuns(g);
    return g;
  }

  FT_Face face_;
  std::string family_;
  bool bold_, italic_;
  int xPixels_, yPixels_;
  bool embolden_;
  bool slant_;
  std::array<std::unique_ptr<Glyph>, 256> latin_{};
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
};

const Glyph& Font::FindGlyph(char32_t ch) const {
  const Glyph& g = face->GlyphOf(ch);
  if (ch < near_.size()) near_[ch] = &g;
  return g;
}

std::string SubstituteFace(const std::string& face) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"Helv", "Liberation Sans"},           {"MS Sans Serif", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},      {"System", "Liberation Sans"},
      {"Arial", "Liberation Sans"},          {"Times New Roman", "Liberation Serif"},
      {"Tms Rmn", "Liberation Serif"},       {"Times", "Liberation Serif"},
      {"Courier", "Liberation Mono"},        {"Courier New", "Liberation Mono"},
  };
  if (face.empty()) return "Liberation Sans";
  for (const auto& [from, to] : kTable)
    if (SameName(face, from)) return to;
  return face;
}

long RenderedGlyphCount() { return renderedGlyphs; }
long FallbackSearchCount() { return fallbackSearches; }

void ReleaseFontLookups() {
  FreeLookups();
  ++lookupReleases;
}
long FontLookupReleaseCount() { return lookupReleases; }

namespace {

// Faces are shared by every font object with the same file, size and style, so a font
// made anew at each paint renders no glyph twice.
using FaceKey = std::tuple<std::string, int, int, int, bool, bool>;

std::shared_ptr<Face> OpenFace(const FaceFile& file, const std::string& family, bool bold,
                               bool italic, int xPixels, int yPixels) {
  const bool embolden = bold && !file.bold;
  const bool slant = italic && !file.italic;
  static std::map<FaceKey, std::shared_ptr<Face>> cache;
  FaceKey key{file.path, file.index, xPixels, yPixels, embolden, slant};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FT_Library lib = Library();
  FT_Face ft = nullptr;
  if (!lib || FT_New_Face(lib, file.path.c_str(), file.index, &ft) != 0) {
    std::fprintf(stderr, "trelvio: cannot open font %s: FreeType cannot read it\n",
                 file.path.c_str());
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(xPixels), static_cast<FT_UInt>(yPixels)) != 0) {
    FT_Done_Face(ft);
    return nullptr;
  }
  auto face =
      std::make_shared<Face>(ft, family, bold, italic, xPixels, yPixels, embolden, slant);
  cache[key] = face;
  return face;
}

}  // namespace

Face* Face::FallbackFor(char32_t ch) {
  // One search a character, the first time it is drawn; faces that have it are opened
  // once at each size.
  static std::map<std::tuple<std::string, char32_t, bool, bool>, FaceFile> found;
  const auto key = std::make_tuple(family_, ch, bold_, italic_);
  auto it = found.find(key);
  if (it == found.end()) {
    ++fallbackSearches;
    it = found.emplace(key, MatchFaceFile(family_, bold_, italic_, ch)).first;
  }
  if (it->second.path.empty()) return nullptr;
  std::shared_ptr<Face> other = OpenFace(it->second, family_, bold_, italic_, xPixels_, yPixels_);
  if (!other || other.get() == this) return nullptr;
  return other.get();  // the face cache keeps it for the program's life
}

namespace {

// The mean advance of the lower-case letters: the average character width.
int AverageWidth(Face& face) {
  int sum = 0;
  for (char32_t c = 'a'; c <= 'z'; ++c) sum += face.GlyphOf(c).advance;
  return (sum + 13) / 26;
}

}  // namespace


std::shared_ptr<Font> RealiseUncached(const LogFont& request) {
  const bool bold = request.weight >= 600;
  const std::string family = SubstituteFace(request.face);
  FaceFile file = FindFaceFile(family, bold, request.italic);
  if (file.path.empty()) file = FindFaceFile("DejaVu Sans", bold, request.italic);
  if (file.path.empty()) {
    static std::set<std::string> told;
    if (told.insert(family).second)
      std::fprintf(stderr, "trelvio: no font found for \"%s\" (%s, then DejaVu Sans): its text is not drawn\n",
                   request.face.c_str(), family.c_str());
    return nullptr;
  }
  FontMetrics m;
  int em = 0;
  if (IsRasterFace(request.face)) {
    // The nearest raster size not above the request; below the smallest, the smallest.
    // The ascent is 11/13 of the cell, as in the 8-point face (cell 13, ascent 11).
    auto emOf = [](int cell) { return cell * 11 / 13; };
    int cell = kRasterCells[0];
    for (int c : kRasterCells) {
      const bool fits = request.height > 0 ? c <= request.height
                        : request.height < 0 ? emOf(c) <= -request.height
                                             : c == kRasterCells[0];
      if (fits) cell = c;
    }
    m.raster = true;
    m.height = cell;
    m.ascent = emOf(cell);
    m.descent = cell - m.ascent;
    em = m.ascent;
  } else {
    // Windows' sign convention: positive is the cell, negative the character height.
    FT_Face probe = nullptr;
    if (!Library() || FT_New_Face(Library(), file.path.c_str(), file.index, &probe) != 0)
      return nullptr;
    const double upem = probe->units_per_EM ? probe->units_per_EM : 2048;
    const double asc = probe->ascender / upem, desc = -probe->descender / upem;
    FT_Done_Face(probe);
    const int cellRequest = request.height == 0 ? 16 : request.height;
    em = cellRequest > 0 ? static_cast<int>(std::lround(cellRequest / (asc + desc)))
                         : -cellRequest;
    em = std::clamp(em, 1, 1000);
    m.ascent = static_cast<int>(std::lround(em * asc));
    m.descent = cellRequest > 0 ? cellRequest - m.ascent
                                : static_cast<int>(std::lround(em * desc));
    m.height = m.ascent + m.descent;
  }
  m.internalLeading = std::max(0, m.height - em);

  auto face = OpenFace(file, family, bold, request.italic, em, em);
  if (!face) return nullptr;
  int average = AverageWidth(*face);
  // A requested average width stretches or narrows the characters.
  if (!m.raster && request.width > 0 && average > 0 && request.width != average) {
    const int xEm = std::clamp(em * request.width / average, 1, 1000);
    if (auto wide = OpenFace(file, family, bold, request.italic, xEm, em)) {
      face = wide;
      average = AverageWidth(*face);
    }
  }
  m.aveCharWidth = average;
  // Clocks and figures draw every digit within their first minute: rendered now, with
  // the letters above, a settled program leaves FreeType alone until it shows new text.
  for (char32_t c = '0'; c <= '9'; ++c) face->GlyphOf(c);
  FT_Face ft = face->ft();
  m.maxCharWidth = static_cast<int>((ft->size->metrics.max_advance + 63) >> 6);
  return MakeFont(request, std::move(face), m, bold);
}

}  // namespace gdi
