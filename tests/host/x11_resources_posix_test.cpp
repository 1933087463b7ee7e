// X resources as a toolkit reads them: a line's pattern against a resource's full name.
#include "platform/host/x11/x11_resources.h"

#include <gtest/gtest.h>

namespace {

TEST(X11ResourcesTest, TheMostSpecificMatchingLineGivesTheValue) {
  struct Case {
    const char* database;
    const char* want;
  } cases[] = {
      {"Xft.dpi:\t192\n", "192"},
      {"Xft.dpi: 144", "144"},                       // no line end at the end
      {"Xft.antialias: 1\nXft.dpi:\t120\n", "120"},
      {"*dpi: 110\n", "110"},                        // loose: any parts before
      {"*.dpi: 110\n", "110"},
      {"Xft*dpi: 130\n", "130"},
      {"?.dpi: 140\n", "140"},                       // any one part
      {"*dpi: 110\nXft.dpi: 192\n", "192"},          // the exact line wins either way round
      {"Xft.dpi: 192\n*dpi: 110\n", "192"},
      {"Xft.dpi: 96\nXft.dpi: 192\n", "96"},         // the first of equals
      {"Xft.dpix: 192\nXftX.dpi: 1\n", ""},          // no part matched by its prefix
      {"Xft: 192\n", ""},                            // too few parts
      {"Other.Xft.dpi: 192\n", ""},                  // too many, tightly bound
      {"! Xft.dpi: 192\n", ""},                      // a comment
      {"Xft.dpi 192\n", ""},                         // no colon
      {"  Xft.dpi :  192  \r\n", "192"},             // blanks around
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::ResourceValue(c.database, "Xft.dpi"), c.want) << c.database;
}

}  // namespace
