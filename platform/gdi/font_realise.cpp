// What fonts do alike on every system: a realised font is kept per distinct request and
// made of its face and metrics alike, a glyph's ink is drawn as runs, and the bytes of Windows-1252 text stand for the same
// characters.
#include <cctype>
#include <map>
#include <tuple>

#include "platform/gdi/font.h"

namespace gdi {

std::shared_ptr<Font> RealiseFont(const LogFont& request) {
  // Paints make the same fonts over and over: the matching and measuring is done once
  // per distinct request, and the font objects share the result.
  using Key = std::tuple<std::string, int, int, int, bool, bool, bool, int>;
  static std::map<Key, std::shared_ptr<Font>> realised;
  std::string face = request.face;
  for (char& c : face) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Key key{face, request.height, request.width, request.weight >= 600 ? 700 : 400,
          request.italic, request.underline, request.strikeOut, request.charSet};
  auto it = realised.find(key);
  if (it != realised.end()) return it->second;
  auto font = RealiseUncached(request);
  if (font) realised[key] = font;
  return font;
}

std::shared_ptr<Font> MakeFont(const LogFont& request, std::shared_ptr<Face> face,
                               FontMetrics metrics, bool bold) {
  metrics.weight = bold ? 700 : 400;
  metrics.italic = request.italic;
  metrics.underline = request.underline;
  metrics.strikeOut = request.strikeOut;
  auto font = std::make_shared<Font>();
  font->request = request;
  font->face = std::move(face);
  font->metrics = metrics;
  return font;
}

void BuildGlyphRuns(Glyph& g) {
  g.runs.clear();
  for (int y = 0; y < g.height; ++y) {
    const uint8_t* row = g.ink.data() + static_cast<size_t>(y) * g.width;
    for (int x = 0; x < g.width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < g.width && row[x]) ++x;
      g.runs.push_back({static_cast<int16_t>(y), static_cast<int16_t>(start),
                        static_cast<int16_t>(x)});
    }
  }
}

char32_t Cp1252ToUnicode(uint8_t ch) {
  // 0x80..0x9F hold printable characters in Windows-1252; everything else is Latin-1.
  static const char16_t kHigh[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  if (ch >= 0x80 && ch < 0xA0) return kHigh[ch - 0x80];
  return ch;
}

}  // namespace gdi
