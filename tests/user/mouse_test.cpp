// Mouse input: routing to the deepest window, lParam packing, capture with negative
// coordinates, double clicks, WM_SETCURSOR.
#include <gtest/gtest.h>

#include "platform/host/headless/headless_host.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

using Mouse = UserTest;

// Drives a headless desktop with synthetic mouse input and checks the messages that reach the
// recorder's log. Click, Press and Move take client coordinates of a window and deliver at once,
// while QueueScreenMouse takes screen coordinates and waits for PumpUntilIdle. A test builds its
// windows, pumps so that creation messages are out of the way, and then reads target, lParam point
// and order from the log. Top's default frame is one pixel wide, so a window at (100, 100) has its
// client origin at (101, 101).
TEST_F(Mouse, PressesGoToTheDeepestVisibleEnabledWindow) {
  HWND top = Top(100, 100, 200, 200);
  HWND panel = Child(top, 20, 20, 100, 100, 1);
  HWND inner = Child(panel, 10, 10, 30, 30, 2);
  HWND off = Child(panel, 50, 50, 30, 30, 3);
  EnableWindow(off, FALSE);
  desk.PumpUntilIdle();
  struct Case {
    int x, y;  // client coordinates of top
    HWND expected;
    // The same point in the receiver's client coordinates. inner starts at 20 + 10 = 30 within
    // top, so a click at 35 arrives there as 5.
    POINT clientPt;
  } cases[] = {
      {5, 5, top, {5, 5}},
      {25, 25, panel, {5, 5}},
      {35, 35, inner, {5, 5}},
      {75, 75, panel, {55, 55}},  // over the disabled child: its parent gets it
  };
  for (const Case& c : cases) {
    Log().Clear();
    desk.Click(top, c.x, c.y);
    auto downs = Log().Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u) << c.x << "," << c.y;
    EXPECT_EQ(downs[0].hwnd, c.expected) << c.x << "," << c.y;
    EXPECT_EQ(downs[0].pt(), c.clientPt) << c.x << "," << c.y;
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    auto ups = Log().Of(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    // wParam holds the button state after the event, so the bit is set in the press and already
    // gone in the release.
    EXPECT_EQ(ups[0].wParam & MK_LBUTTON, 0) << "released";
  }
}

TEST_F(Mouse, SetCursorComesBeforeEachMouseMessageWithTheHitCode) {
  HWND top = Top(0, 0, 100, 100);
  desk.PumpUntilIdle();
  Log().Clear();
  desk.Press(top, 10, 10, host::Button::Right);
  auto seq = Log().Sequence(top, {WM_NCHITTEST, WM_SETCURSOR, WM_RBUTTONDOWN});
  // The hit test has to come first, because its result is what WM_SETCURSOR carries in the low
  // word of lParam; the high word names the mouse message about to follow.
  EXPECT_EQ(seq, (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_RBUTTONDOWN}));
  auto sc = Log().Of(WM_SETCURSOR).at(0);
  EXPECT_EQ(sc.wParam, top);
  EXPECT_EQ(LOWORD(sc.lParam), HTCLIENT);
  EXPECT_EQ(HIWORD(sc.lParam), WM_RBUTTONDOWN);
}

TEST_F(Mouse, TheClassCursorIsShownAndAChildWithoutOneUsesItsParents) {
  // A 2 x 2 cursor picture, through the GDI.
  gdi::IconImage pic;
  pic.image = gdi::Surface(2, 2, 0x123456);
  pic.mask = gdi::Surface(2, 2, 0x000000);
  pic.hotX = 1;
  HCURSOR cursor = gdi::CreateIconFromImage(pic);
  ASSERT_NE(cursor, 0);
  // The cursor belongs to the class, so top shows it without handling WM_SETCURSOR itself.
  Register("Hand", 0, GetStockObject(WHITE_BRUSH), cursor);
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, "Top", "Hand");
  HWND kid = Child(top, 50, 50, 20, 20);  // "Plain": no cursor of its own
  desk.PumpUntilIdle();
  desk.Move(kid, 5, 5);
  const host::Image* shown = desk.Host().Cursor();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 2);
  EXPECT_EQ(shown->hotX, 1);
  // The picture's 0x123456 comes out with full alpha, because a zero mask bit makes the pixel
  // opaque.
  EXPECT_EQ(shown->argb[0], 0xFF123456u);
  EXPECT_EQ(Log().Of(WM_SETCURSOR, top).size(), 1u) << "the child passed it on";
  DestroyIcon(cursor);
}

TEST_F(Mouse, ACapturedWindowGetsTheMouseAnywhereWithNegativeCoordinates) {
  HWND top = Top(100, 100, 200, 200);
  HWND panel = Child(top, 50, 50, 60, 20);
  desk.PumpUntilIdle();
  desk.Press(panel, 5, 5);
  SetCapture(panel);
  // The panel is a child and has no host window of its own, so the grab is held by the host window
  // of its top-level parent.
  EXPECT_EQ(desk.Host().GrabbingWindow(), user::HostWindow(top));
  Log().Clear();
  // Above and left of the panel, then outside the whole top-level window.
  desk.QueueScreenMouse(host::EventType::MouseMove, 100 + 1 + 50 - 3, 100 + 1 + 50 - 7);
  desk.QueueScreenMouse(host::EventType::MouseUp, 20, 30);
  desk.PumpUntilIdle();
  auto moves = Log().Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, panel);
  EXPECT_EQ(moves[0].pt(), (POINT{-3, -7}));
  auto ups = Log().Of(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].hwnd, panel);
  EXPECT_EQ(ups[0].pt(), (POINT{20 - 151, 30 - 151}));
  // HIWORD yields an unsigned value, so it must go through int16_t to become negative again: 30 -
  // 151 = -121 is packed as 65415.
  EXPECT_LT(static_cast<int16_t>(HIWORD(ups[0].lParam)), 0) << "sign kept in the high word";
  EXPECT_TRUE(Log().Of(WM_SETCURSOR).empty()) << "no WM_SETCURSOR while captured";
  ReleaseCapture();
  EXPECT_EQ(desk.Host().GrabbingWindow(), 0u);
  EXPECT_EQ(GetCapture(), 0);
}

struct DoubleClickCase {
  const char* name;
  const char* cls;
  // Milliseconds the host clock advances between the two clicks.
  uint32_t gapMs;
  int dx, dy;
  // When false, the second click goes to the neighbouring window and dx and dy are not used.
  bool sameWindow;
  bool expectDouble;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// DoubleClickCase; otherwise failures print the raw bytes of the struct.
void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.name; }

class DoubleClicks : public UserTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClicks, SecondPressIsADoubleClickOnlyWhenCloseInTimeAndPlace) {
  const DoubleClickCase& c = GetParam();
  HWND top = Top(0, 0, 200, 100, WS_POPUP | WS_VISIBLE, "Top", "Dbl");
  HWND a = Child(top, 0, 0, 100, 100, 1, WS_CHILD | WS_VISIBLE, c.cls);
  HWND b = Child(top, 100, 0, 100, 100, 2, WS_CHILD | WS_VISIBLE, c.cls);
  desk.PumpUntilIdle();
  // Starting at x = 95 leaves room for the +4 of the limit case: 99 is the last column of a, and b
  // begins at 100.
  desk.Click(a, 95, 50);
  desk.Host().AdvanceClock(c.gapMs);
  // Drops the first click, so the counts below concern the second press alone.
  Log().Clear();
  if (c.sameWindow) {
    desk.Click(a, 95 + c.dx, 50 + c.dy);
  } else {
    desk.Click(b, 1, 50);
  }
  bool dbl = !Log().Of(WM_LBUTTONDBLCLK).empty();
  EXPECT_EQ(dbl, c.expectDouble);
  // A double click replaces the button-down message instead of following it, so exactly one of the
  // two is logged.
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), c.expectDouble ? 0u : 1u);
}

// Both limits are inclusive: 500 ms and 4 pixels still make a double click, 501 ms or 5 pixels do
// not. The name also becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(DoubleClickCase{"Quick", "Dbl", 0, 0, 0, true, true},
                      DoubleClickCase{"AtTheLimit", "Dbl", 500, 4, -4, true, true},
                      DoubleClickCase{"TooLate", "Dbl", 501, 0, 0, true, false},
                      DoubleClickCase{"TooFarRight", "Dbl", 100, 5, 0, true, false},
                      DoubleClickCase{"TooFarDown", "Dbl", 100, 0, 5, true, false},
                      DoubleClickCase{"OtherWindow", "Dbl", 0, 0, 0, false, false},
                      DoubleClickCase{"ClassWithout", "Plain", 0, 0, 0, true, false}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& i) { return std::string(i.param.name); });

// A host that knows when each press happened: the gap between the events decides, not
// when they were handled.
TEST_F(Mouse, ADoubleClickIsTimedByWhenThePressesHappened) {
  struct Case {
    const char* what;
    // The cases lie far apart, 10'200 to 20'000 for example, so a case's first press cannot pair
    // with the previous case's last one.
    uint32_t firstAt, secondAt;  // the events' own times
    uint32_t handledApart;       // the clock's move between handling the two clicks
    bool expectDouble;
  } cases[] = {
      {"quick presses handled late", 10'000, 10'200, 2'000, true},
      {"slow presses handled at once", 20'000, 20'600, 0, false},
      {"at the limit", 30'000, 30'500, 900, true},
  };
  HWND w = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, "Top", "Dbl");
  desk.PumpUntilIdle();
  for (const Case& c : cases) {
    desk.Host().SetMouseEventTime(c.firstAt);
    desk.Click(w, 5, 5);
    desk.Host().AdvanceClock(c.handledApart);
    Log().Clear();
    desk.Host().SetMouseEventTime(c.secondAt);
    desk.Click(w, 5, 5);
    EXPECT_EQ(!Log().Of(WM_LBUTTONDBLCLK).empty(), c.expectDouble) << c.what;
    // GetMessageTime reports the message retrieved last, here from the second click, whose time
    // was set to secondAt.
    EXPECT_EQ(GetMessageTime(), c.secondAt) << c.what << ": the message carries the event's time";
    desk.Host().AdvanceClock(1'000);  // the next case starts a new click
  }
  desk.Host().SetMouseEventTime(0);
}

TEST_F(Mouse, AThirdQuickPressStartsANewClick) {
  HWND w = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, "Top", "Dbl");
  desk.PumpUntilIdle();
  desk.Click(w, 5, 5);
  desk.Click(w, 5, 5);
  desk.Click(w, 5, 5);
  // The presses arrive as down, double click, down: a completed double click is forgotten, so the
  // third press has nothing to pair with.
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 2u);
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 1u);
}

TEST_F(Mouse, AFramePressGoesToTheNonClientHandlerInScreenCoordinates) {
  Top(100, 100, 100, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION, "Cap");
  desk.PumpUntilIdle();
  // Returning true keeps the press from the default handling, which would start a move loop and
  // wait for a release that this test never queues.
  Log().react = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    return msg == WM_NCLBUTTONDOWN;  // no move loop here
  };
  desk.QueueScreenMouse(host::EventType::MouseDown, 150, 105);
  desk.PumpUntilIdle();
  auto nc = Log().Of(WM_NCLBUTTONDOWN);
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(nc[0].wParam, HTCAPTION);
  EXPECT_EQ(nc[0].pt(), (POINT{150, 105}));
  EXPECT_TRUE(Log().Of(WM_LBUTTONDOWN).empty());
}

TEST_F(Mouse, TheCursorPositionFollowsTheLastMouseEventAndTheBellRings) {
  HWND w = Top(100, 100, 50, 50);
  desk.PumpUntilIdle();
  desk.Move(w, 7, 8);
  // Screen coordinates: the window's 100, one pixel of border, then 7 and 8.
  EXPECT_EQ(user::LastCursorPos(), (POINT{108, 109}));
  EXPECT_EQ(Log().Of(WM_MOUSEMOVE, w).at(0).pt(), (POINT{7, 8}));
  EXPECT_EQ(desk.Beeps(), 0);
  MessageBeep(0);
  EXPECT_EQ(desk.Beeps(), 1);
}

}  // namespace
}  // namespace usertest
