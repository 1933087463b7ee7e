/*
 * Checks the vertical scroll bar, first as arithmetic and then in a live window. The
 * ScrollBarGeometry tests feed rectangles and positions to the layout, hit-test and thumb
 * functions. The ScrollBars tests create a window with WS_VSCROLL, queue mouse input on its strip,
 * pump until idle and read back the WM_VSCROLL messages that the window procedure put into the
 * shared Log(). That procedure just records and never moves the position, so tests set it
 * themselves. The last test compares drawn pixels with the same geometry.
 */
#include <gtest/gtest.h>

#include "platform/user/controls/scrollbar_geometry.h"
#include "tests/dialogs/dialogs_fixture.h"

using namespace win;

namespace {

using dlgtest::DialogsTest;

// The casts are needed because brace initialisation refuses to narrow an int to the 16-bit fields.
RECT R(int l, int t, int r, int b) {
  return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
              static_cast<int16_t>(b)};
}

// In a bar 100 high the thumb's top runs from 16 to 67, overlapping each arrow by one row so that
// they share an outline. Position 5 of 10 is 25.5 rows along, which gives 16 + 26 = 42. In the
// short bars the lower arrow starts at half the height and the upper ends one row later: 30 gives
// 15 and 16.
TEST(ScrollBarGeometry, ArrowsThumbAndTrack) {
  const struct {
    int height, minPos, maxPos, pos;
    RECT up, down;
    bool thumb;
    int thumbTop;
  } cases[] = {
      // Square arrows; the thumb slides over 51 rows between them.
      {100, 0, 10, 0, R(0, 0, 17, 17), R(0, 83, 17, 100), true, 16},
      {100, 0, 10, 10, R(0, 0, 17, 17), R(0, 83, 17, 100), true, 67},
      {100, 0, 10, 5, R(0, 0, 17, 17), R(0, 83, 17, 100), true, 42},
      {100, 0, 10, 99, R(0, 0, 17, 17), R(0, 83, 17, 100), true, 67},   // clamped
      {100, 5, 7, 6, R(0, 0, 17, 17), R(0, 83, 17, 100), true, 42},
      // No range: the bar stays, without a thumb.
      {100, 0, 0, 0, R(0, 0, 17, 17), R(0, 83, 17, 100), false, 0},
      {100, 0, -3, 0, R(0, 0, 17, 17), R(0, 83, 17, 100), false, 0},
      // Too short for a thumb, then too short for two square arrows: they share the
      // height and meet on one outline row.
      {40, 0, 10, 0, R(0, 0, 17, 17), R(0, 23, 17, 40), false, 0},
      {30, 0, 10, 0, R(0, 0, 17, 16), R(0, 15, 17, 30), false, 0},
      {20, 0, 7, 0, R(0, 0, 17, 11), R(0, 10, 17, 20), false, 0},
      {19, 0, 7, 0, R(0, 0, 17, 10), R(0, 9, 17, 19), false, 0},
  };
  for (const auto& c : cases) {
    RECT bar = R(0, 0, 17, c.height);
    user::ScrollBarGeometry g = user::ComputeScrollBar(bar, c.minPos, c.maxPos, c.pos);
    EXPECT_EQ(g.up, c.up) << c.height << " " << c.pos;
    EXPECT_EQ(g.down, c.down) << c.height << " " << c.pos;
    EXPECT_EQ(g.hasThumb, c.thumb) << c.height << " " << c.pos;
    // Rows without a thumb leave its rectangle unchecked.
    if (c.thumb) {
      EXPECT_EQ(g.thumb.top, c.thumbTop) << c.height << " " << c.pos;
      EXPECT_EQ(g.thumb.bottom - g.thumb.top, 17);
    }
  }
}

// At position 0 the thumb covers rows 16 to 32, but row 16 counts as the up arrow: on a shared row
// the arrow wins. Rows from 33 to 82 page down, and row 100 is already outside.
TEST(ScrollBarGeometry, HitTestAndThumbPositionsRoundTrip) {
  RECT bar = R(0, 0, 17, 100);
  user::ScrollBarGeometry g = user::ComputeScrollBar(bar, 0, 10, 0);
  using P = user::ScrollPart;
  const struct {
    int y;
    P part;
  } atTop[] = {{0, P::UpArrow},  {16, P::UpArrow},   {17, P::Thumb},     {32, P::Thumb},
               {33, P::PageDown}, {82, P::PageDown}, {83, P::DownArrow}, {99, P::DownArrow},
               {100, P::None}};
  for (const auto& c : atTop)
    EXPECT_EQ(user::HitScrollBar(g, bar, POINT{8, static_cast<int16_t>(c.y)}), c.part) << c.y;
  // The thumb now starts at 67, so row 40 lies above it and pages up.
  user::ScrollBarGeometry end = user::ComputeScrollBar(bar, 0, 10, 10);
  EXPECT_EQ(user::HitScrollBar(end, bar, POINT{8, 40}), P::PageUp);
  EXPECT_EQ(user::HitScrollBar(end, bar, POINT{17, 40}), P::None);
  // A disabled bar has arrows but nothing between them to hit.
  user::ScrollBarGeometry off = user::ComputeScrollBar(bar, 0, 0, 0);
  EXPECT_EQ(user::HitScrollBar(off, bar, POINT{8, 50}), P::None);

  // Placing the thumb and reading it back must give the same position, or a drag would drift. For
  // 5 the top is 42, and 26 of 51 rows times 10 is about 5.1, so 5 again.
  for (int pos = 0; pos <= 10; ++pos) {
    user::ScrollBarGeometry at = user::ComputeScrollBar(bar, 0, 10, pos);
    EXPECT_EQ(user::ScrollPosFromThumb(at, 0, 10, at.thumb.top), pos);
  }
  // A drag past either end stops at the limit of the range.
  EXPECT_EQ(user::ScrollPosFromThumb(g, 0, 10, -50), 0);
  EXPECT_EQ(user::ScrollPosFromThumb(g, 0, 10, 500), 10);
}

class ScrollBars : public DialogsTest {
 protected:
  // The border takes a row at the top and bottom, so a height of 120 leaves a strip 118 high.
  HWND Make(int height) {
    HWND w = CreateWindow("DialogsOwner", "Scrolled",
                          WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 300, 100, 120,
                          height, 0, 0, kProgramInstance, nullptr);
    desk.PumpUntilIdle();
    return w;
  }
  // A point of the strip in the window's client coordinates (the strip lies right of it).
  static POINT InStrip(HWND w, int y) {
    RECT strip = user::VScrollBarRect(w);
    RECT client;
    GetClientRect(w, &client);
    // client.right is the first column beyond the client area; half the strip's width more is its
    // middle.
    return POINT{static_cast<int16_t>(client.right + (strip.right - strip.left) / 2),
                 static_cast<int16_t>(y)};
  }
  // Pairs of scroll code and position, the latter from the low word of lParam.
  std::vector<std::pair<WPARAM, int>> Scrolls() {
    std::vector<std::pair<WPARAM, int>> out;
    for (const auto& h : HeardOf(WM_VSCROLL)) out.emplace_back(h.wParam, LOWORD(h.lParam));
    return out;
  }
  void ClickStrip(HWND w, int y) {
    POINT p = InStrip(w, y);
    // Press and release are both queued before pumping, so the button is up before a held arrow
    // could start to repeat.
    desk.QueuePress(w, p.x, p.y);
    desk.QueueRelease(w, p.x, p.y);
    desk.PumpUntilIdle();
  }
};

// SetScrollPos returns the position it replaces, so each call also proves what the one before
// stored: 25 is kept as 10, which the call with -4 then returns. Narrowing the range to 0..4 pulls
// the stored 9 down to 4.
TEST_F(ScrollBars, PositionAndRangeClamp) {
  HWND w = Make(120);
  EXPECT_EQ(test::TestDesktop::VScrollRange(w), (std::pair{0, 100}));
  SetScrollRange(w, SB_VERT, 0, 10, TRUE);
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 7, TRUE), 0);
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 25, TRUE), 7);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 10);
  EXPECT_EQ(SetScrollPos(w, SB_VERT, -4, TRUE), 10);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  SetScrollPos(w, SB_VERT, 9, FALSE);
  SetScrollRange(w, SB_VERT, 0, 4, TRUE);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 4);
  // An empty range keeps the strip and the client area.
  RECT before;
  GetClientRect(w, &before);
  SetScrollRange(w, SB_VERT, 0, 0, TRUE);
  RECT after;
  GetClientRect(w, &after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  EXPECT_EQ(user::VScrollBarRect(w).right - user::VScrollBarRect(w).left,
            GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ScrollBars, ClicksSendLineAndPageCodesThenEndScroll) {
  HWND w = Make(120);
  SetScrollRange(w, SB_VERT, 0, 10, FALSE);
  // The position decides what y means: at 0 the thumb is at the top and row 60 pages down, while
  // at 10 it is at the bottom and row 40 pages up.
  const struct {
    int pos, y;
    WPARAM code;
  } cases[] = {
      {0, 5, SB_LINEUP},   {0, 112, SB_LINEDOWN}, {0, 60, SB_PAGEDOWN},
      {10, 40, SB_PAGEUP}, {5, 3, SB_LINEUP},
  };
  for (const auto& c : cases) {
    dlgtest::Log().clear();
    SetScrollPos(w, SB_VERT, c.pos, TRUE);
    ClickStrip(w, c.y);
    // Line and page codes carry position 0, and one click gives exactly one code before the end
    // message.
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<WPARAM, int>>{{c.code, 0}, {SB_ENDSCROLL, 0}}))
        << "at y " << c.y << " with position " << c.pos;
  }
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBars, DraggingTheThumbTracksThenSetsThePosition) {
  HWND w = Make(120);
  SetScrollRange(w, SB_VERT, 0, 10, TRUE);
  // Row 24 is on the thumb while the position is 0. The move to 60 drags it 36 rows, somewhere
  // inside the range, which is why the first report is only bounded.
  POINT onThumb = InStrip(w, 24);
  desk.QueuePress(w, onThumb.x, onThumb.y);
  desk.QueueMove(w, onThumb.x, 60);
  desk.QueueMove(w, onThumb.x, 400);  // far below: the last position
  desk.QueueRelease(w, onThumb.x, 400);
  desk.PumpUntilIdle();
  auto got = Scrolls();
  // Guards the size() - 3 index below, which would wrap around on a shorter list.
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0].first, SB_THUMBTRACK);
  EXPECT_GT(got[0].second, 0);
  EXPECT_LT(got[0].second, 10);
  // The drag ends in a fixed order: the last tracked position, the same value as the final one,
  // then the end of the scroll.
  EXPECT_EQ(got[got.size() - 3], (std::pair<WPARAM, int>{SB_THUMBTRACK, 10}));
  EXPECT_EQ(got[got.size() - 2], (std::pair<WPARAM, int>{SB_THUMBPOSITION, 10}));
  EXPECT_EQ(got.back().first, SB_ENDSCROLL);
}

TEST_F(ScrollBars, AHeldArrowRepeatsUntilReleased) {
  HWND w = Make(120);
  SetScrollRange(w, SB_VERT, 0, 50, TRUE);
  POINT down = InStrip(w, 112);
  // Counts the lines logged so far at each idle and lets go after the fourth, so the repeats
  // themselves decide when the button rises.
  desk.SetIdleHook([&] {
    int lines = 0;
    for (const auto& s : Scrolls()) lines += s.first == SB_LINEDOWN;
    if (lines == 4) desk.QueueRelease(w, down.x, down.y);
  });
  uint32_t start = desk.Host().NowMs();
  desk.QueuePress(w, down.x, down.y);
  desk.PumpUntilIdle();
  desk.SetIdleHook(nullptr);
  auto got = Scrolls();
  ASSERT_EQ(got.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i].first, SB_LINEDOWN);
  EXPECT_EQ(got.back().first, SB_ENDSCROLL);
  // The first line at the press, then a pause of 400 ms and repeats every 100 ms.
  EXPECT_EQ(desk.Host().NowMs() - start, 600u);
}

// Another program takes the pointer while an arrow is held: the repeats stop at once and
// the scroll ends, though the button was never seen to go up.
TEST_F(ScrollBars, AHeldArrowStopsWhenAnotherProgramTakesThePointer) {
  HWND w = Make(120);
  SetScrollRange(w, SB_VERT, 0, 50, TRUE);
  POINT down = InStrip(w, 112);
  bool taken = false;
  desk.SetIdleHook([&] {
    int lines = 0;
    for (const auto& s : Scrolls()) lines += s.first == SB_LINEDOWN;
    // The flag keeps a later idle, with the count still at 2, from taking the pointer again. No
    // release is queued, so the end message can come only from the loss of the pointer.
    if (lines == 2 && !taken) {
      taken = true;
      desk.Host().InjectInputTaken();
    }
  });
  desk.QueuePress(w, down.x, down.y);
  desk.PumpUntilIdle();
  desk.SetIdleHook(nullptr);
  auto got = Scrolls();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].first, SB_LINEDOWN);
  EXPECT_EQ(got[1].first, SB_LINEDOWN);
  EXPECT_EQ(got.back().first, SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), 0);
}

// Both arrows are clicked, and not even an end message may follow.
TEST_F(ScrollBars, ADisabledBarSendsNothing) {
  HWND w = Make(120);
  SetScrollRange(w, SB_VERT, 0, 0, TRUE);
  ClickStrip(w, 5);
  ClickStrip(w, 112);
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ScrollBars, DrawnWithArrowsAndAThumbOrHalfHeightArrows) {
  const COLORREF black = RGB(0, 0, 0), grey = RGB(192, 192, 192), white = RGB(255, 255, 255);
  HWND tall = Make(120);
  SetScrollRange(tall, SB_VERT, 0, 10, TRUE);
  SetScrollPos(tall, SB_VERT, 5, TRUE);
  desk.PumpUntilIdle();
  // The launcher's collapsed panel: a window 20 high, an 18-pixel strip.
  HWND low = CreateWindow("DialogsOwner", "Low", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                          300, 300, 190, 20, 0, 0, kProgramInstance, nullptr);
  SetScrollRange(low, SB_VERT, 0, 3, TRUE);
  desk.PumpUntilIdle();
  gdi::Surface a = Shown(tall), b = Shown(low);
  test::SavePicture(a, "dialogs_scrollbar", 4);
  test::SavePicture(b, "dialogs_scrollbar_18", 4);

  RECT s = user::VScrollBarRect(low);
  ASSERT_EQ(s.bottom - s.top, 18);
  auto px = [](const gdi::Surface& p, int x, int y) { return gdi::ToColorRef(p.At(x, y)); };
  // Two arrows share the height and meet on one black row; each holds a black
  // triangle, pointing up in the upper half and down in the lower.
  auto inkInRow = [&](int y) {
    // Leaves out columns at the sides of the strip, so that its outline is not counted as part of
    // the triangle.
    int n = 0;
    for (int x = s.left + 2; x < s.right - 1; ++x) n += px(b, x, y) == black;
    return n;
  };
  // The bar reaches one row above and below the strip, so it is 20 high here; its arrows share row
  // 10, which is row 9 of the strip.
  for (int x = s.left; x < s.right; ++x) EXPECT_EQ(px(b, x, s.top + 9), black) << x;
  std::vector<int> up, down;
  // Blank rows are dropped, so the lists compare the triangle's shape and not its exact height in
  // the box.
  for (int y = s.top + 1; y < s.top + 8; ++y)
    if (inkInRow(y)) up.push_back(inkInRow(y));
  for (int y = s.top + 10; y < s.bottom - 1; ++y)
    if (inkInRow(y)) down.push_back(inkInRow(y));
  EXPECT_EQ(up, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(down, (std::vector<int>{5, 3, 1}));  // the same size in a shorter box

  // The tall bar: a raised thumb (white top-left inside its outline) on the grey track.
  RECT t = user::VScrollBarRect(tall);
  // The strip rectangle leaves out the outline at the top, right and bottom, so it is widened by
  // one there to get the bar the geometry expects.
  user::ScrollBarGeometry g = user::ComputeScrollBar(
      R(t.left, t.top - 1, t.right + 1, t.bottom + 1), 0, 10, 5);
  ASSERT_TRUE(g.hasThumb);
  EXPECT_EQ(px(a, t.left + 3, g.thumb.top), black);
  EXPECT_EQ(px(a, t.left + 3, g.thumb.top + 1), white);
  EXPECT_EQ(px(a, t.left + 5, g.thumb.top + 5), grey);
  // At position 5 the thumb is far from the up arrow, so two rows below that arrow is bare track.
  EXPECT_EQ(px(a, t.left + 5, g.up.bottom + 2), grey);  // the track
}

}  // namespace
