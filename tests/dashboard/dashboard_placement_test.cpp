// Where the dashboard comes back: a saved place off the screen in either height and at
// either scale, places past what 16-bit coordinates hold, and a screen narrower than the
// window. Wherever it lands it is whole on the screen, painted, and saved there.
#include <gtest/gtest.h>

#include "dashboard_fixture.h"

namespace dash {
namespace {

using win::RGB;
constexpr win::COLORREF kNavy = RGB(0, 0, 128);
constexpr win::COLORREF kBlack = RGB(0, 0, 0);

class DashboardPlacement : public DashboardTest {
 protected:
  // Opens with these settings on a single screen of our pixels (a screen at scale 2 is
  // half the display's size).
  void OpenWith(int screenWidth, int screenHeight, const char* x, const char* y, const char* size,
                const char* onTop = "0") {
    desk.SetMonitors({{0, 0, screenWidth, screenHeight}});
    file.Set("Coordinates", "X", x);
    file.Set("Coordinates", "Y", y);
    file.Set("Settings", "Size", size);
    file.Set("Settings", "OnTop", onTop);
    Open();
  }
  // Some black text in the client rectangle: the label of a check box there was painted.
  bool HasText(int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (Px(x, y) == kBlack) return true;
    return false;
  }
};

struct PlaceCase {
  const char* what;
  int screenWidth, screenHeight;
  const char* x;
  const char* y;
  const char* size;
  const char* onTop;
  win::RECT expected;
};

// A place lost with its monitor comes back whole in the height the settings give, not only
// in the short height the window is created with; a place saved at scale 1 and opened at a
// larger scale shows its whole caption, with the minimise and maximise buttons, not only its
// left end.
TEST_F(DashboardPlacement, APlaceOffTheScreenComesBackWholeInEitherHeightAndAtEitherScale) {
  const PlaceCase cases[] = {
      {"tall, right of the screen", 1024, 768, "1500", "40", "1", "0", {702, 40, 1024, 222}},
      {"short, right of the screen", 1024, 768, "1500", "40", "0", "0", {702, 40, 1024, 142}},
      {"tall, below the screen", 1024, 768, "1500", "3000", "1", "0", {702, 586, 1024, 768}},
      {"tall and on top", 1024, 768, "1500", "40", "1", "1", {702, 40, 1024, 222}},
      {"short and on top", 1024, 768, "1500", "40", "0", "1", {702, 40, 1024, 142}},
      {"tall, one short of the right edge", 1024, 768, "701", "40", "1", "0", {701, 40, 1023, 222}},
      {"tall, at the right edge", 1024, 768, "702", "40", "1", "0", {702, 40, 1024, 222}},
      {"tall, one past the right edge", 1024, 768, "703", "40", "1", "0", {702, 40, 1024, 222}},
      {"tall, its caption just on, the rest below", 1024, 768, "100", "748", "1", "0",
       {100, 748, 422, 930}},
      {"tall, its caption one row below", 1024, 768, "100", "749", "1", "0", {100, 586, 422, 768}},
      // 1024 x 768 at scale 2.
      {"scale 2, tall, right of the screen", 512, 384, "1500", "40", "1", "0", {190, 40, 512, 222}},
      {"scale 2, tall, below the screen", 512, 384, "1500", "3000", "1", "0", {190, 202, 512, 384}},
      // The scale-1 default on a 1024-wide display, 451, is more than half off at 512.
      {"scale 2, the scale-1 default", 512, 384, "451", "40", "0", "0", {190, 40, 512, 142}},
      {"scale 2, one past the right edge", 512, 384, "191", "40", "0", "0", {190, 40, 512, 142}},
      {"scale 2, at the right edge", 512, 384, "190", "40", "0", "0", {190, 40, 512, 142}},
      {"scale 2, one short of it", 512, 384, "189", "40", "0", "0", {189, 40, 511, 142}},
  };
  for (const PlaceCase& c : cases) {
    OpenWith(c.screenWidth, c.screenHeight, c.x, c.y, c.size, c.onTop);
    EXPECT_EQ(wnd->GetWindowRect(), c.expected) << c.what;
    EXPECT_EQ(desk.HostState(H())->params.x, c.expected.left) << c.what;
    EXPECT_EQ(desk.HostState(H())->params.y, c.expected.top) << c.what;
    EXPECT_EQ(Px(100, 10), kNavy) << c.what;
    if (wnd->Maximized) {
      EXPECT_TRUE(HasText(25, 125, 115, 145)) << c.what << ": Load with Windows";
    }
    // Toggling the height keeps the place it came back to.
    wnd->CaptionMaximize(0);
    wnd->CaptionMaximize(0);
    desk.PumpUntilIdle();
    EXPECT_EQ(wnd->GetWindowRect(), c.expected) << c.what << " after two size toggles";
    Close();
    EXPECT_EQ(file.Value("Coordinates", "X"), std::to_string(c.expected.left)) << c.what;
    EXPECT_EQ(file.Value("Coordinates", "Y"), std::to_string(c.expected.top)) << c.what;
  }
}

// 640 x 480 at scale 2 is 320 x 240 of our pixels, narrower than the 322-pixel window.
TEST_F(DashboardPlacement, OnAScreenNarrowerThanTheWindowAllThreeButtonsShow) {
  desk.SetMonitors({{0, 0, 320, 240}});
  Open();
  // 320 / 2 - 61 = 99 would put both right-hand buttons off the screen.
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{0, 40, 322, 142}));
  for (TBButton* b : {wnd->SysButton, wnd->MinButton, wnd->MaxButton}) {
    win::RECT r;
    win::GetWindowRect(b->HWindow, &r);
    EXPECT_GE(r.left, 0) << b->Attr.Id;
    EXPECT_LE(r.right, 320) << b->Attr.Id;
  }
  // The maximise button works there: a click makes it tall, still at the screen's left.
  desk.Click(wnd->MaxButton->HWindow, 5, 5);
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{0, 40, 322, 222}));
  EXPECT_TRUE(HasText(25, 125, 115, 145));
}

// Coordinates are 16 bits: a hand-edited place beyond them opens on the screen, without
// the sums of place and size running past what the numbers hold.
TEST_F(DashboardPlacement, PlacesBeyondSixteenBitsOpenOnTheScreen) {
  const struct {
    const char* x;
    const char* y;
    win::RECT expected;
  } cases[] = {
      {"32445", "40", {318, 40, 640, 142}},  // its right edge at 32767
      {"32446", "40", {318, 40, 640, 142}},  // one past
      {"32767", "40", {318, 40, 640, 142}},
      {"32768", "40", {318, 40, 640, 142}},
      {"99999999999", "40", {318, 40, 640, 142}},
      {"-32768", "40", {0, 40, 322, 142}},
      {"-32769", "40", {0, 40, 322, 142}},
      {"-32767", "40", {0, 40, 322, 142}},
      {"100", "-2147483649", {100, 378, 422, 480}},  // reads as 2147483647
      {"100", "2147483648", {100, 0, 422, 102}},     // reads as -2147483648
      {"100", "32665", {100, 378, 422, 480}},        // its bottom at 32767
      {"100", "32666", {100, 378, 422, 480}},
  };
  for (const auto& c : cases) {
    file.Set("Coordinates", "X", c.x);
    file.Set("Coordinates", "Y", c.y);
    file.Set("Settings", "Size", "0");
    Open();
    EXPECT_EQ(wnd->GetWindowRect(), c.expected) << c.x << "," << c.y;
    wnd->CaptionMaximize(0);
    desk.PumpUntilIdle();
    EXPECT_EQ(wnd->GetWindowRect().left, c.expected.left) << c.x << "," << c.y << " tall";
    Close();
    EXPECT_EQ(file.Value("Coordinates", "X"), std::to_string(c.expected.left)) << c.x;
    EXPECT_EQ(file.Value("Coordinates", "Y"), std::to_string(c.expected.top)) << c.y;
  }
}

}  // namespace
}  // namespace dash
