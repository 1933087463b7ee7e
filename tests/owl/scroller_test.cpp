// The scroller: clamping of positions and ranges, the scroll bar it drives, WM_VSCROLL
// routing and the paint origin.
#include <vector>

#include "tests/owl/owl_fixture.h"

using namespace win;

namespace {

constexpr int kRow = 20;
const COLORREF kRowColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                               RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),
                               RGB(128, 0, 0), RGB(0, 128, 0)};

// A list of 20-pixel rows in a bordered window with a vertical scroll bar: 190 × 60 outer,
// so 58 pixels of client height, as the launcher's dropped-down panel.
class TRowList : public TWindow {
 public:
  TRowList() : TWindow(nullptr, "rows") {
    Attr.Style = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL;
    Attr.X = 50;
    Attr.Y = 50;
    Attr.W = 190;
    Attr.H = 60;
    Scroller = new TScroller(this, 1, kRow, 1, 160);
  }
  void Paint(HDC dc, bool, TRect& rect) override {
    ++Paints;
    LastRect = rect;
    for (int i = 0; i < 8; ++i) {
      HBRUSH b = CreateSolidBrush(kRowColors[i]);
      RECT r{0, static_cast<int16_t>(i * kRow), 150, static_cast<int16_t>(i * kRow + kRow)};
      FillRect(dc, &r, b);
      DeleteObject(b);
    }
  }
  int Paints = 0;
  TRect LastRect;
};

class ScrollerTest : public owltest::DesktopTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(list.Create());
    desk.PumpUntilIdle();
  }
  int BarMax() {
    const auto [lo, hi] = test::TestDesktop::VScrollRange(list.HWindow);
    EXPECT_EQ(lo, 0);
    return hi;
  }
  TRowList list;
};

TEST_F(ScrollerTest, TheConstructionRangeReachesTheScrollBar) {
  EXPECT_EQ(BarMax(), 160);
  EXPECT_EQ(list.Scroller->YPos, 0);
}

TEST_F(ScrollerTest, SetRangeClampsThePositionIntoTheNewRange) {
  struct Case {
    long startPos, range, pos;
    int barMax;
  };
  // Negative ranges count as 0: the position goes to 0 and the bar to 0..0.
  const Case cases[] = {{0, -2, 0, 0}, {3, -6, 0, 0}, {3, 1, 1, 1},
                        {2, 5, 2, 5},  {7, 7, 7, 7},  {5, 0, 0, 0}};
  for (const Case& c : cases) {
    list.Scroller->SetRange(1, 160);
    list.Scroller->ScrollTo(0, c.startPos);
    ASSERT_EQ(list.Scroller->YPos, c.startPos);
    list.Scroller->SetRange(1, c.range);
    EXPECT_EQ(list.Scroller->YRange, c.range);
    EXPECT_EQ(list.Scroller->YPos, c.pos) << "from " << c.startPos << " range " << c.range;
    EXPECT_EQ(GetScrollPos(list.HWindow, SB_VERT), c.pos);
    EXPECT_EQ(BarMax(), c.barMax);
  }
}

TEST_F(ScrollerTest, ScrollToClampsIntoZeroToTheRange) {
  struct Case {
    long range, target, pos;
  };
  const Case cases[] = {{7, 9, 7}, {7, -1, 0}, {-3, 2, 0}, {0, 1, 0}, {5, 3, 3}, {1, 1, 1}};
  for (const Case& c : cases) {
    list.Scroller->SetRange(1, 160);
    list.Scroller->ScrollTo(0, 0);
    list.Scroller->SetRange(1, c.range);
    list.Scroller->ScrollTo(0, c.target);
    EXPECT_EQ(list.Scroller->YPos, c.pos) << "range " << c.range << " to " << c.target;
    EXPECT_EQ(GetScrollPos(list.HWindow, SB_VERT), c.pos);
  }
  // The horizontal range of 1 clamps too.
  list.Scroller->ScrollTo(5, 0);
  EXPECT_EQ(list.Scroller->XPos, 1);
}

TEST_F(ScrollerTest, ScrollBarMessagesMoveThePosition) {
  list.Scroller->SetRange(1, 6);
  struct Step {
    UINT code;
    int thumb;
    long pos;
  };
  // The client is 58 pixels high: a page is 2 rows.
  const Step steps[] = {{SB_LINEDOWN, 0, 1},       {SB_PAGEDOWN, 0, 3},   {SB_LINEUP, 0, 2},
                        {SB_PAGEUP, 0, 0},         {SB_LINEUP, 0, 0},     {SB_THUMBPOSITION, 4, 4},
                        {SB_THUMBTRACK, 2, 2},     {SB_BOTTOM, 0, 6},     {SB_LINEDOWN, 0, 6},
                        {SB_TOP, 0, 0},            {SB_ENDSCROLL, 0, 0}};
  for (const Step& s : steps) {
    SendMessage(list.HWindow, WM_VSCROLL, s.code, MAKELPARAM(s.thumb, 0));
    EXPECT_EQ(list.Scroller->YPos, s.pos) << "code " << s.code;
  }
  // Collapsed to one row (18 pixels of client), a page still moves by one row.
  MoveWindow(list.HWindow, 50, 50, 190, 20, TRUE);
  SendMessage(list.HWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(list.Scroller->YPos, 1);
  // A message from a scroll-bar control (its handle in the high word) is not the window's.
  SendMessage(list.HWindow, WM_VSCROLL, SB_LINEDOWN, MAKELPARAM(0, 0x1234));
  EXPECT_EQ(list.Scroller->YPos, 1);
}

TEST_F(ScrollerTest, PaintDrawsInUnscrolledCoordinatesAndScrollingRepaintsAtOnce) {
  list.Scroller->SetRange(1, 5);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(list.HWindow, 10, 5), kRowColors[0]);

  const int paints = list.Paints;
  list.Scroller->ScrollTo(0, 2);
  EXPECT_GT(list.Paints, paints);  // painted inside ScrollTo, not later
  desk.PumpUntilIdle();
  // Client row 0 now shows list row 2, and the update rectangle is in list coordinates.
  EXPECT_EQ(desk.Pixel(list.HWindow, 10, 5), kRowColors[2]);
  EXPECT_EQ(desk.Pixel(list.HWindow, 10, 25), kRowColors[3]);
  EXPECT_EQ(desk.Pixel(list.HWindow, 10, 45), kRowColors[4]);

  InvalidateRect(list.HWindow, nullptr, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ(list.LastRect.top, 2 * kRow);
  EXPECT_EQ(list.LastRect.Height(), 58);
  EXPECT_EQ(desk.Pixel(list.HWindow, 10, 5), kRowColors[2]);

  // Without AutoOrg the origin stays.
  list.Scroller->AutoOrg = false;
  InvalidateRect(list.HWindow, nullptr, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(list.HWindow, 10, 5), kRowColors[0]);
}

}  // namespace
