// The access letter of a static text is underlined, as dialog labels show which key reaches
// the control after them; a doubled "&" and SS_NOPREFIX show no underline.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/user/dialog.h"
#include "tests/controls/controls_fixture.h"

using namespace win;

namespace {

class StaticText : public ctltest::ControlsTest {
 protected:
  // The pixels (x, y) where a static showing `text` differs from one showing `against`.
  std::set<std::pair<int, int>> Differences(const char* text, LONG style, const char* against,
                                            LONG againstStyle = 0) {
    HWND a = Make("STATIC", SS_LEFT | style, 10, 10, 120, 32, -1, text);
    HWND b = Make("STATIC", SS_LEFT | againstStyle, 10, 50, 120, 32, -1, against);
    desk.PumpUntilIdle();
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 120; ++x)
        if (desk.Pixel(a, x, y) != desk.Pixel(b, x, y)) out.insert({x, y});
    DestroyWindow(a);
    DestroyWindow(b);
    return out;
  }
};

TEST_F(StaticText, TheAccessLetterIsUnderlinedAndNothingElse) {
  auto diff = Differences("File &Name:", 0, "File Name:");
  ASSERT_FALSE(diff.empty()) << "no underline under N";
  // One unbroken line in one row below the letters, under the N alone: it starts after
  // "File " and is a letter wide.
  const int row = diff.begin()->second;
  int first = 1000, last = -1;
  for (auto [x, y] : diff) {
    EXPECT_EQ(y, row) << "a difference off the underline's row at " << x;
    first = std::min(first, x);
    last = std::max(last, x);
  }
  EXPECT_EQ(last - first + 1, static_cast<int>(diff.size())) << "the line has a gap";
  EXPECT_GT(first, 12);
  EXPECT_LE(diff.size(), 12u);
  EXPECT_GE(diff.size(), 5u);
  EXPECT_GE(row, 9);
}

TEST_F(StaticText, NoUnderlineWithoutAnAccessLetter) {
  // A doubled "&" shows one "&" and underlines nothing, as the text shown as it is.
  EXPECT_TRUE(Differences("File &&Name:", 0, "File &Name:", user::SS_NOPREFIX).empty());
  // SS_NOPREFIX shows the "&" and no underline: it differs from the underlined label.
  EXPECT_FALSE(Differences("File &Name:", user::SS_NOPREFIX, "File &Name:").empty());
  // An "&" at the very end is shown, not a prefix.
  EXPECT_TRUE(Differences("Name&", 0, "Name&", user::SS_NOPREFIX).empty());
}

TEST_F(StaticText, CentredAndSecondLineLettersAreUnderlinedWhereTheyAre) {
  // The underline follows the letter on a later line and in centred text.
  auto diff = Differences("one\rtwo &three", SS_CENTER, "one\rtwo three", SS_CENTER);
  ASSERT_FALSE(diff.empty());
  for (auto [x, y] : diff) EXPECT_GT(y, 16) << "on the second line";
}

}  // namespace
