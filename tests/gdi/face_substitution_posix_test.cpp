// The faces the Windows 3.1 names stand for on Linux: metric twins of Helvetica, Times
// and Courier from the Liberation family; a face of the system's own keeps its name.
#include <gtest/gtest.h>

#include "platform/gdi/font.h"

namespace {

TEST(Fonts, SubstitutionTable) {
  const struct {
    const char* asked;
    const char* given;
  } kCases[] = {
      {"Helv", "Liberation Sans"},   {"ms sans serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},  {"Tms Rmn", "Liberation Serif"},
      {"Courier", "Liberation Mono"}, {"DejaVu Sans", "DejaVu Sans"},
      {"", "Liberation Sans"},
  };
  for (const auto& c : kCases) EXPECT_EQ(gdi::SubstituteFace(c.asked), c.given) << c.asked;
}

}  // namespace
