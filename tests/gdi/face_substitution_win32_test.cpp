// The faces the Windows 3.1 names stand for on today's Windows: the raster faces become
// Arial, the other old names their TrueType successors; a face of the system keeps its name.
#include <gtest/gtest.h>

#include "platform/gdi/font.h"

namespace {

TEST(Fonts, SubstitutionTable) {
  const struct {
    const char* asked;
    const char* given;
  } kCases[] = {
      {"Helv", "Arial"},           {"ms sans serif", "Arial"},       {"System", "Arial"},
      {"Tms Rmn", "Times New Roman"}, {"Courier", "Courier New"},     {"Tahoma", "Tahoma"},
      {"", "Arial"},
  };
  for (const auto& c : kCases) EXPECT_EQ(gdi::SubstituteFace(c.asked), c.given) << c.asked;
}

}  // namespace
