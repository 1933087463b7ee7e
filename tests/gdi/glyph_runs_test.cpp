// A glyph's ink becomes runs of a row, which text drawing fills one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/font.h"

namespace gdi {
// Found by the comparison of two vectors of runs.
bool operator==(const Glyph::Run& a, const Glyph::Run& b) {
  return a.row == b.row && a.x0 == b.x0 && a.x1 == b.x1;
}
}  // namespace gdi

namespace {

using GlyphRun = gdi::Glyph::Run;

// Rows of '#' (ink) and '.' (none), all of one width.
gdi::Glyph GlyphOf(const std::vector<std::string>& rows) {
  gdi::Glyph g;
  g.height = static_cast<int>(rows.size());
  g.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char c : row) g.ink.push_back(c == '#' ? 1 : 0);
  return g;
}

TEST(GlyphRuns, EachRowsInkIsItsRunsLeftToRight) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<GlyphRun> runs;
  };
  const Case cases[] = {
      {"no ink", {"....", "...."}, {}},
      {"no rows", {}, {}},
      {"one pixel at each edge", {"#..#"}, {{0, 0, 1}, {0, 3, 4}}},
      {"a whole row", {"####"}, {{0, 0, 4}}},
      {"one pixel wide", {"#", ".", "#"}, {{0, 0, 1}, {2, 0, 1}}},
      {"runs end where the ink does", {".##.", "..##", "##.."},
       {{0, 1, 3}, {1, 2, 4}, {2, 0, 2}}},
  };
  for (const Case& c : cases) {
    gdi::Glyph g = GlyphOf(c.rows);
    gdi::BuildGlyphRuns(g);
    EXPECT_EQ(g.runs, c.runs) << c.what;
  }
}

TEST(GlyphRuns, ABuildReplacesTheRunsBefore) {
  gdi::Glyph g = GlyphOf({"#.#"});
  gdi::BuildGlyphRuns(g);
  gdi::BuildGlyphRuns(g);
  EXPECT_EQ(g.runs, (std::vector<GlyphRun>{{0, 0, 1}, {0, 2, 3}}));
}

}  // namespace
