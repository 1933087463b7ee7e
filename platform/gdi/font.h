// Fonts: a CreateFont request, realised on a FreeType face found through fontconfig,
// with monochrome glyphs rendered once and kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace gdi {

// The fourteen arguments of CreateFont.
struct LogFont {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  win::BYTE charSet = 0;
  win::BYTE outPrecision = 0;
  win::BYTE clipPrecision = 0;
  win::BYTE quality = 0;
  win::BYTE pitchAndFamily = 0;
  std::string face;
};

// One character's picture: 1 for ink, one byte a pixel, row by row.
struct Glyph {
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int height = 0;
  int advance = 0;  // pen movement in pixels
  std::vector<uint8_t> ink;
  // The same ink as runs of a row, top to bottom and left to right, so text is drawn
  // a run at a time: row counts from the first row, x0 <= x < x1 from the first column.
  struct Run {
    int16_t row, x0, x1;
  };
  std::vector<Run> runs;
};

// Fills the glyph's runs from its ink, which either system's renderer has drawn.
void BuildGlyphRuns(Glyph& g);

struct FontMetrics;
class Face;
struct Font;
// The font object of a realised request: its face and its measured metrics, with the
// weight and the style the request asked for.
std::shared_ptr<Font> MakeFont(const LogFont& request, std::shared_ptr<Face> face,
                               FontMetrics metrics, bool bold);

struct FontMetrics {
  int height = 0;  // cell height, internal leading included
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool raster = false;  // a face that comes only in fixed sizes (Helv, MS Sans Serif)
};

class Face;  // a FreeType face at one pixel size, with its glyph cache

// A font object as CreateFont makes it: the request and the face that realises it.
struct Font {
  LogFont request;
  std::shared_ptr<Face> face;
  FontMetrics metrics;

  // The glyph of a character, rendered on first use; one the face lacks comes from a
  // fallback face. Glyphs of the first 256 characters, once found, are kept at hand: a
  // text is measured and drawn a glyph at a time.
  const Glyph& GlyphOf(char32_t ch) const {
    if (ch < near_.size())
      if (const Glyph* g = near_[ch]) return *g;
    return FindGlyph(ch);
  }

  // The widths of the last few texts measured with this font, by their bytes: the same
  // figures and times are measured several times a second (to centre, draw and compare
  // them), and a text measured before is not measured again. -1 when it is not among them.
  int MeasuredWidth(std::string_view bytes) const;
  void NoteWidth(std::string_view bytes, int width) const;

 private:
  struct Measured {
    uint8_t length = 0;
    char bytes[47] = {};
    int width = -1;
  };
  mutable std::array<Measured, 6> measured_{};
  mutable uint8_t nextMeasured_ = 0;

  // The face's glyph (they never move once made), noted in near_ when it is one of those.
  const Glyph& FindGlyph(char32_t ch) const;
  mutable std::array<const Glyph*, 256> near_{};
};

// The font for a request, made once per distinct request and shared after.
std::shared_ptr<Font> RealiseFont(const LogFont& request);
// The making itself, by this system's font machinery; null when no face can be had.
std::shared_ptr<Font> RealiseUncached(const LogFont& request);

// What a face name stands for on this system, after the substitution table.
std::string SubstituteFace(const std::string& face);
// The Unicode character of a Windows-1252 byte.
char32_t Cp1252ToUnicode(uint8_t ch);
// How many glyphs have been rendered so far, all fonts together.
long RenderedGlyphCount();
// How many times fontconfig has been asked for a face that has a missing character.
long FallbackSearchCount();
// Lets go of what finding faces takes (fontconfig's parsed configuration) once the program
// has settled. The fonts and faces found so far stay; the next face or fallback not found
// before brings it back.
void ReleaseFontLookups();
// How many times ReleaseFontLookups has been called.
long FontLookupReleaseCount();

}  // namespace gdi
