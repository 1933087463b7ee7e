// Frames: where the client area lies for each kind, hit testing on them, system colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user/dialog.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

using Frames = UserTest;

// Each window is 100 x 60, so a client rectangle reads directly as insets. A border takes 1 pixel
// a side and a dialog frame 4. A caption adds 19 rows under the top edge, giving 1 + 19 = 20 with
// a border and 4 + 19 = 23 with a modal frame. The scroll bar takes 17 columns inside the right
// border.
TEST_F(Frames, ClientAreaInsetsByKindOfFrame) {
  struct Case {
    const char* name;
    LONG style;
    RECT client;  // in window coordinates
    bool child = false;
  } cases[] = {
      {"plain popup", WS_POPUP, {0, 0, 100, 60}},
      {"border", WS_POPUP | WS_BORDER, {1, 1, 99, 59}},
      {"border and scroll bar", WS_POPUP | WS_BORDER | WS_VSCROLL, {1, 1, 99 - 17, 59}},
      {"caption", WS_POPUP | WS_CAPTION, {1, 20, 99, 59}},
      {"modal frame and caption", WS_POPUP | WS_CAPTION | DS_MODALFRAME, {4, 23, 96, 56}},
      {"dialog frame alone", WS_POPUP | WS_DLGFRAME, {4, 4, 96, 56}},
      // On a child, 0x80 is the control's own style (SS_NOPREFIX of a static), no frame.
      {"child with the 0x80 control bit", WS_CHILD | 0x80, {0, 0, 100, 60}, true},
      {"child with border and the 0x80 bit", WS_CHILD | WS_BORDER | 0x80, {1, 1, 99, 59}, true},
      {"child with a dialog frame", WS_CHILD | WS_DLGFRAME, {4, 4, 96, 56}, true},
  };
  // Children sit at (0, 0) of a frameless parent at (200, 100), so both kinds share the
  // expected screen origins.
  HWND parent = CreateWindow("Plain", "P", WS_POPUP, 200, 100, 300, 200, 0, 0, 1, nullptr);
  for (const Case& c : cases) {
    // For a child the menu argument is its control id, here 7.
    HWND w = c.child ? CreateWindow("Plain", "F", c.style, 0, 0, 100, 60, parent,
                                    static_cast<HMENU>(7), 1, nullptr)
                     : CreateWindow("Plain", "F", c.style, 200, 100, 100, 60, 0, 0, 1, nullptr);
    RECT r;
    GetClientRect(w, &r);
    // A client rectangle starts at (0, 0) whatever the frame, so this checks the size alone: 98 x
    // 39 for the plain caption.
    EXPECT_EQ(r, (RECT{0, 0, static_cast<int16_t>(c.client.right - c.client.left),
                       static_cast<int16_t>(c.client.bottom - c.client.top)}))
        << c.name;
    // The client origin on the screen shows the left and top insets, which the size cannot tell
    // apart from the right and bottom ones. The plain caption gives (201, 120).
    POINT p{0, 0};
    ClientToScreen(w, &p);
    EXPECT_EQ(p, (POINT{static_cast<int16_t>(200 + c.client.left),
                        static_cast<int16_t>(100 + c.client.top)}))
        << c.name;
    DestroyWindow(w);
  }
}

TEST_F(Frames, AChildWithTheNoPrefixBitIsDrawnWithoutAFrame) {
  HWND top = Top(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
  // The parent has no frame, so the child's pixels run from (10, 10) to (89, 29) in the picture of
  // the parent. The points below are both of those corners, where a border would show, and (12,
  // 12), which a 4-pixel dialog frame would cover.
  HWND text = Child(top, 10, 10, 80, 20, 100, WS_CHILD | WS_VISIBLE | user::SS_NOPREFIX);
  desk.PumpUntilIdle();
  // The whole child is its client area, painted with the class's white background.
  for (POINT p : {POINT{10, 10}, POINT{12, 12}, POINT{89, 29}})
    EXPECT_EQ(desk.Pixel(top, p.x, p.y), RGB(255, 255, 255)) << p.x << "," << p.y;
  RECT r;
  GetClientRect(text, &r);
  EXPECT_EQ(r, (RECT{0, 0, 80, 20}));
}

TEST_F(Frames, HitTestNamesThePartUnderThePoint) {
  HWND w = CreateWindow("Plain", "F", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_VSCROLL,
                        100, 100, 200, 100, 0, 0, 1, nullptr);
  RECT bar = user::VScrollBarRect(w);
  // From the right: column 199 is the border, then 17 columns of bar from 182 to 198. The bar
  // starts below the caption at row 20 and ends above the bottom border at row 99.
  EXPECT_EQ(bar, (RECT{182, 20, 199, 99}));
  // The points lie on both sides of each edge. The system box reaches column 18 and the caption
  // goes on from 19. Row 18 is the last of the caption, row 19 is the line under it and counts as
  // border, and the client area starts at row 20. Column 200 is the first one outside the window.
  struct Case {
    int x, y;  // window coordinates
    int hit;
  } cases[] = {
      {0, 0, HTBORDER},    {5, 5, HTSYSMENU},    {18, 5, HTSYSMENU},  {19, 5, HTCAPTION},
      {150, 18, HTCAPTION}, {150, 19, HTBORDER}, {150, 20, HTCLIENT}, {181, 50, HTCLIENT},
      {182, 50, HTVSCROLL}, {198, 98, HTVSCROLL}, {199, 50, HTBORDER}, {200, 50, HTNOWHERE},
  };
  for (const Case& c : cases) {
    // WM_NCHITTEST takes screen coordinates, hence the window's corner at 100 is added to both.
    LRESULT hit = SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + c.y));
    EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
  }
}

TEST_F(Frames, SystemColoursAreTheWindows31Scheme) {
  struct Case {
    int index;
    COLORREF color;
  } defaults[] = {
      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},     {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
      {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},   {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
      {COLOR_WINDOW, RGB(255, 255, 255)},        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
      {COLOR_BTNFACE, RGB(192, 192, 192)},       {COLOR_BTNSHADOW, RGB(128, 128, 128)},
      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},         {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_MENU, RGB(255, 255, 255)},          {COLOR_MENUTEXT, RGB(0, 0, 0)},
      {COLOR_SCROLLBAR, RGB(192, 192, 192)},     {COLOR_GRAYTEXT, RGB(128, 128, 128)},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},  {COLOR_ACTIVEBORDER, RGB(192, 192, 192)},
  };
  for (const Case& c : defaults) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
  // An index outside the scheme gives 0, which a caller cannot tell from black.
  EXPECT_EQ(GetSysColor(99), 0u);
}

TEST_F(Frames, ANewTitleRedrawsTheCaption) {
  HWND w = Top(0, 0, 200, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION, "One");
  desk.PumpUntilIdle();
  // Taken after the queue is empty, so the old title is already drawn in it.
  gdi::Surface before = desk.Snapshot(w);
  SetWindowText(w, "A much longer title");
  // The host learns the new title during the call itself; the caption's pixels are compared only
  // after the pump has drawn them.
  EXPECT_EQ(desk.HostState(w)->params.title, "A much longer title");
  desk.PumpUntilIdle();
  gdi::Surface after = desk.Snapshot(w);
  EXPECT_NE(before.pixels, after.pixels);
  EXPECT_EQ(GetWindowTextLength(w), 19);
}

TEST_F(Frames, TheTitleIsCentredRightOfTheSystemBoxAndCutAtTheRightEdge) {
  // A 150-pixel dialog frame: the caption band runs from 4 to 146, its system box is the
  // square from 4 to 22, so the title has the room from 22 to 146.
  const LONG style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  const int capBottom = frame + GetSystemMetrics(SM_CYCAPTION) - 2;
  // The system box is as wide as the band is high, 22 - 4 = 18, so the room starts at 4 + 18 = 22
  // and ends before 150 - 4 = 146.
  const int roomLeft = frame + (capBottom - frame), roomRight = 150 - frame;
  // Each picture comes from a new window with the same place, size and style, so two pictures
  // differ only by what the title draws.
  auto picture = [&](const char* title) {
    HWND w = Top(100, 100, 150, 100, style, title);
    desk.PumpUntilIdle();
    gdi::Surface s = desk.Snapshot(w);
    DestroyWindow(w);
    return s;
  };
  const gdi::Surface untitled = picture("");
  struct Case {
    const char* title;
    bool fits;
  } cases[] = {{"Note", true}, {"About Windows Trelvio", false}};
  for (const Case& c : cases) {
    const gdi::Surface titled = picture(c.title);
    ASSERT_EQ(titled.width, untitled.width);
    // The title's ink: every pixel the title changed.
    int inkLeft = 9999, inkRight = -1, outside = 0;
    for (int y = 0; y < titled.height; ++y)
      for (int x = 0; x < titled.width; ++x) {
        // Equal pixels belong to the frame, the box or the caption's background, not to the title.
        if (titled.At(x, y) == untitled.At(x, y)) continue;
        if (x < roomLeft || x >= roomRight || y < frame || y >= capBottom) ++outside;
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
      }
    EXPECT_EQ(outside, 0) << c.title << ": drawn over the system box or the frame";
    // With no ink at all inkRight is still -1, and the margins below would mean nothing.
    ASSERT_GE(inkRight, 0) << c.title;
    if (c.fits) {
      // Compares the free columns on both sides: ink from 70 to 97 leaves 70 - 22 = 48 on the left
      // and 145 - 97 = 48 on the right. The 2 allows for an odd remainder and blank columns at the
      // edges of the letters.
      EXPECT_NEAR(inkLeft - roomLeft, roomRight - 1 - inkRight, 2) << c.title << ": centred";
    } else {
      // A title too long for the room is not centred, which would lose its beginning: its ink
      // starts at column 22, 23 or 24.
      EXPECT_NEAR(inkLeft, roomLeft + 1, 1) << c.title << ": starts after the system box";
      // Together with the outside count this puts the last ink between columns 143 and 145.
      EXPECT_GE(inkRight, roomRight - 3) << c.title << ": runs to the right edge";
    }
  }
}

TEST_F(Frames, AnExposedHostWindowGetsAllItsPixelsAgain) {
  HWND w = Top(0, 0, 50, 40);
  desk.PumpUntilIdle();
  host::Event e;
  e.type = host::EventType::Exposed;
  // Host events name the host's own window id, not the HWND.
  e.window = user::HostWindow(w);
  desk.Host().Inject(e);
  desk.PumpUntilIdle();
  // The first pump has already drawn the window and nothing in it changed since, so the full 50 x
  // 40 rectangle comes from the Exposed event.
  EXPECT_EQ(desk.HostState(w)->lastDirty.Bounds(), (RECT{0, 0, 50, 40}));
}

}  // namespace
}  // namespace usertest
