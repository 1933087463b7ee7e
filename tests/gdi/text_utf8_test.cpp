// Text as today's systems write it: UTF-8 when the bytes are UTF-8, Windows-1252 when
// they are not, and characters the face lacks from fontconfig's fallback faces.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text_decode.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;

TEST(DecodeText, Utf8WhenValidElseOneWindows1252CharacterAByte) {
  const struct {
    const char* name;
    std::string bytes;
    std::u32string chars;
    bool utf8;
  } cases[] = {
      {"plain ASCII", "Tool", U"Tool", true},
      {"two-byte UTF-8", "\xC3\x84rger", U"\u00C4rger", true},
      {"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x98\x80", U"\u20AC \U0001F600", true},
      {"Cyrillic, Greek, CJK", "\xD0\x96 \xCE\xA9 \xE4\xB8\xAD", U"\u0416 \u03A9 \u4E2D", true},
      {"a Windows-1252 name", "\xC4rger", U"\u00C4rger", false},
      {"the code page's high block", "\x80\x93\x9D", U"\u20AC\u201C\uFFFD", false},
      {"an overlong slash", "a\xC0\xAF", U"a\u00C0\u00AF", false},
      {"an encoded surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u20AC", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\u00F4\uFFFD\u20AC\u20AC", false},
      {"a sequence cut short", "ab\xC3", U"ab\u00C3", false},
      {"a stray continuation", "\x84x", U"\u201Ex", false},
      // One bad byte makes the whole text the code page's, valid UTF-8 parts included.
      {"valid UTF-8 and a bad byte", "\xC3\x84\xFF", U"\u00C3\u201E\u00FF", false},
      {"empty", "", U"", true},
  };
  std::vector<char32_t> out;
  for (const auto& c : cases) {
    gdi::DecodeText(c.bytes, out);
    EXPECT_EQ(std::u32string(out.begin(), out.end()), c.chars) << c.name;
    EXPECT_EQ(gdi::IsValidUtf8(c.bytes), c.utf8) << c.name;
  }
}

win::HFONT Helv12() { return win::CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"); }

// What the text leaves on a white window: the ink's columns and the extent.
struct Drawn {
  std::vector<uint32_t> pixels;
  int extent = 0;
  int inkRight = 0;  // one past the rightmost ink column
};

Drawn Draw(const std::string& text) {
  Window w(200, 20);
  Selected font(w.hdc, Helv12());
  win::SetBkMode(w.hdc, win::TRANSPARENT);
  win::TextOut(w.hdc, 2, 2, text.c_str(), static_cast<int>(text.size()));
  Drawn d;
  d.extent = win::LOWORD(win::GetTextExtent(w.hdc, text.c_str(), static_cast<int>(text.size())));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x) {
      d.pixels.push_back(w.At(x, y));
      if (w.At(x, y) != 0xFFFFFF) d.inkRight = std::max(d.inkRight, x + 1);
    }
  return d;
}

TEST(TextOut, AUtf8NameLooksLikeTheSameNameInTheCodePage) {
  const Drawn utf8 = Draw("\xC3\x84rger.sh");
  const Drawn cp1252 = Draw("\xC4rger.sh");
  EXPECT_EQ(utf8.pixels, cp1252.pixels);
  EXPECT_EQ(utf8.extent, cp1252.extent);
  // Read byte by byte, the UTF-8 name would be two characters wider at the start.
  const Drawn misread = Draw("\xC3\x84rger.sh\xFF");
  EXPECT_GT(misread.extent, utf8.extent);
}

#ifndef _WIN32
// Fallback faces and a system without fonts are the Linux backend's, through fontconfig.
// Liberation Sans has no Armenian or Georgian: those glyphs come from a face that has
// them (DejaVu Sans here), at the size of the font asked for.
TEST(TextOut, MissingCharactersComeFromAFallbackFaceAndMeasureAsDrawn) {
  gdi::LogFont helv;
  helv.face = "Helv";
  helv.height = 12;
  auto font = gdi::RealiseFont(helv);
  ASSERT_TRUE(font);
  gdi::LogFont dejavu;
  dejavu.face = "DejaVu Sans";
  dejavu.height = -font->metrics.ascent;  // the same pixel size
  auto fallback = gdi::RealiseFont(dejavu);
  ASSERT_TRUE(fallback);
  const gdi::Glyph& notdef = font->GlyphOf(0xE000);  // a private character: nobody's
  for (char32_t ch : {U'\u0531', U'\u0562', U'\u10D0'}) {
    const gdi::Glyph& g = font->GlyphOf(ch);
    const gdi::Glyph& want = fallback->GlyphOf(ch);
    EXPECT_FALSE(g.runs.empty()) << "U+" << std::hex << static_cast<int>(ch);
    EXPECT_EQ(g.ink, want.ink) << "U+" << std::hex << static_cast<int>(ch);
    EXPECT_EQ(g.advance, want.advance);
    EXPECT_NE(g.ink, notdef.ink);
  }

  const std::string armenian = "\xD4\xB1\xD5\xA2 \xE1\x83\x90";  // "Աբ ა"
  const Drawn d = Draw(armenian);
  int advances = 0;
  for (char32_t ch : {U'\u0531', U'\u0562', U' ', U'\u10D0'}) advances += font->GlyphOf(ch).advance;
  EXPECT_EQ(d.extent, advances) << "one glyph a character";
  EXPECT_GT(d.inkRight, 2 + d.extent - font->GlyphOf(U'\u10D0').advance) << "the last glyph has ink";
  EXPECT_LE(d.inkRight, 2 + d.extent + 1) << "no ink beyond the extent";
}

TEST(TextOut, FallbackFacesAreSearchedOnlyForCharactersThatNeedThem) {
  const long before = gdi::FallbackSearchCount();
  Draw("Free Mem: 123 Kb \xC4rger caf\xC3\xA9 \x80");
  EXPECT_EQ(gdi::FallbackSearchCount(), before) << "Latin text asks fontconfig for nothing more";
  Draw("\xD5\x80\xD5\x81");  // two Armenian letters not drawn before
  const long searched = gdi::FallbackSearchCount();
  EXPECT_EQ(searched, before + 2);
  Draw("\xD5\x80\xD5\x81");
  EXPECT_EQ(gdi::FallbackSearchCount(), searched) << "each character is looked for once";
}

// A settled dashboard must not need FreeType for its second hand: a font comes with its
// digits (and lower-case letters) already rendered.
TEST(Fonts, DigitsAreRenderedWhenTheFontIsMade) {
  gdi::LogFont request;
  request.face = "Times New Roman";
  request.height = -17;
  const std::shared_ptr<gdi::Font> font = gdi::RealiseFont(request);
  ASSERT_TRUE(font);
  const long made = gdi::RenderedGlyphCount();
  for (char32_t c : std::u32string_view(U"0123456789 :abcxyz")) font->GlyphOf(c);
  EXPECT_EQ(gdi::RenderedGlyphCount(), made + 2) << "only the blank and the colon are new";
}

// With no font at all on the system, text is not drawn, and the user is told once why.
TEST(Fonts, NoFontAtAllIsToldOnceOnStderr) {
  char folder[] = "/tmp/trelvio-fonts-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string conf = std::string(folder) + "/fonts.conf";
  FILE* f = std::fopen(conf.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
  std::fclose(f);
  ::testing::internal::CaptureStderr();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A configuration that knows no fonts, taken up when the lookups come back, and a
    // face and style not asked for before.
    gdi::ReleaseFontLookups();
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    gdi::LogFont request;
    request.face = "Trelvio Missing Face";
    request.weight = 700;
    request.italic = true;
    const bool none = gdi::RealiseFont(request) == nullptr;
    const bool again = gdi::RealiseFont(request) == nullptr;
    _exit(none && again ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string told = ::testing::internal::GetCapturedStderr();
  std::remove(conf.c_str());
  rmdir(folder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no font, no font object";
  EXPECT_EQ(told,
            "trelvio: no font found for \"Trelvio Missing Face\" (Trelvio Missing Face, then "
            "DejaVu Sans): its text is not drawn\n");
}

// A settled program lets fontconfig's configuration go; a face or a fallback character
// needed after that is still found.
TEST(Fonts, FacesAndFallbacksAreFoundAfterTheLookupsAreLetGo) {
  gdi::ReleaseFontLookups();
  gdi::LogFont request;
  request.face = "Courier New";
  request.height = -13;
  request.weight = 700;
  request.italic = true;
  const std::shared_ptr<gdi::Font> font = gdi::RealiseFont(request);
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->GlyphOf(U'M').runs.empty());

  // A Georgian letter not drawn before, in Helv: its glyph is DejaVu Sans's.
  gdi::LogFont helv;
  helv.face = "Helv";
  helv.height = 12;
  const std::shared_ptr<gdi::Font> helvFont = gdi::RealiseFont(helv);
  ASSERT_TRUE(helvFont);
  gdi::LogFont dejavu;
  dejavu.face = "DejaVu Sans";
  dejavu.height = -helvFont->metrics.ascent;  // the same pixel size
  const std::shared_ptr<gdi::Font> fallback = gdi::RealiseFont(dejavu);
  ASSERT_TRUE(fallback);
  gdi::ReleaseFontLookups();
  const long before = gdi::FallbackSearchCount();
  const gdi::Glyph& g = helvFont->GlyphOf(U'\u10D2');
  EXPECT_EQ(gdi::FallbackSearchCount(), before + 1);
  EXPECT_FALSE(g.runs.empty());
  EXPECT_EQ(g.ink, fallback->GlyphOf(U'\u10D2').ink) << "drawn from the fallback face";
}
#endif

}  // namespace
