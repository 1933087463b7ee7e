// The styled caption frame on the headless desktop: its painted caption, activation,
// the caption buttons, double-clicks, dragging and its child form.
#include "frame/stl_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/b_check_box.h"
#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi_services.h"
#include "tests/fixtures/test_desktop.h"

namespace {

using win::RGB;

// Navy fills the caption when the frame is active and white when it is not. White and grey also
// draw the raised edge, so tests that look for title ink keep their search box clear of that edge.
constexpr win::COLORREF kNavy = RGB(0, 0, 128);
constexpr win::COLORREF kWhite = RGB(255, 255, 255);
constexpr win::COLORREF kBlack = RGB(0, 0, 0);
constexpr win::COLORREF kGrey = RGB(128, 128, 128);

// A frame that records the operations a derived window would give meaning to.
class ProbeFrame : public TStlWindow {
 public:
  using TStlWindow::TStlWindow;
  int maximizes = 0;
  int menus = 0;
  // Starts at -1 so that a recorded code of 0 shows CaptionMaximize really ran with 0.
  int lastMaxCode = -1;
  void CaptionMaximize(win::UINT code) override {
    ++maximizes;
    lastMaxCode = code;
  }
  void CaptionMenu() override { ++menus; }
};

class StlWindowTest : public testing::Test {
 protected:
  // The caption buttons and the check box are windows of the classes BorBtn and BorCheck, so
  // BWCC's classes are registered before a test creates one.
  void SetUp() override { bwcc::RegisterClasses(); }

  // A popup 322 x 102 at (100, 100), created and painted.
  ProbeFrame* MakePopup(const char* title = "Frame Test") {
    // The new frame is constructed before reset destroys the previous one. The fixture keeps
    // ownership, so the pointer returned below is good only until the next MakePopup or
    // frame_.reset().
    frame_.reset(new ProbeFrame(nullptr, title, 100, 100, 322, 102));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a pointer.
    EXPECT_TRUE(frame_->Create());
    desk_.PumpUntilIdle();
    return frame_.get();
  }
  win::COLORREF Px(int x, int y) { return desk_.Pixel(frame_->HWindow, x, y); }

  // The horizontal extent and top row of pixels of colour c inside box.
  struct Ink {
    // The start values are reversed on purpose: if no pixel matches, left stays 10000 and right
    // stays -1, so a check that left <= right fails when there is no ink.
    int left = 10000, right = -1, top = 10000;
  };
  // The box is half-open: column x1 and row y1 are not searched.
  Ink InkOf(win::COLORREF c, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Px(x, y) == c) {
          ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
        }
    return ink;
  }

  // Every pixel the base popup's worked layout names, in the given caption colours.
  void ExpectPopupCaption(win::COLORREF fill) {
    // The numbers follow from the caption rectangle (1, 1, 320, 19). The white lines lie one pixel
    // outside it at row 0 and column 0, the grey column is right - 1 = 319 and the grey row is
    // bottom = 19. An ASSERT that fails here leaves only this helper; the calling test goes on.
    for (int x = 0; x <= 318; ++x) ASSERT_EQ(Px(x, 0), kWhite) << "white row x " << x;
    for (int y = 0; y <= 17; ++y) ASSERT_EQ(Px(0, y), kWhite) << "white column y " << y;
    for (int y = 0; y <= 17; ++y) ASSERT_EQ(Px(319, y), kGrey) << "grey column y " << y;
    for (int x = 0; x <= 319; ++x) ASSERT_EQ(Px(x, 19), kGrey) << "grey row x " << x;
    // The black outline starts one pixel inside the rectangle, at 2. It ends at 317 across and 17
    // down, so the fill begins at 3.
    for (int x = 2; x <= 317; ++x) {
      ASSERT_EQ(Px(x, 2), kBlack) << "outline top x " << x;
      ASSERT_EQ(Px(x, 17), kBlack) << "outline bottom x " << x;
    }
    for (int y = 2; y <= 17; ++y) {
      ASSERT_EQ(Px(2, y), kBlack) << "outline left y " << y;
      ASSERT_EQ(Px(317, y), kBlack) << "outline right y " << y;
    }
    // Inside, between the system box and the title, the fill colour.
    for (int y = 3; y <= 16; ++y)
      for (int x = 16; x <= 40; ++x) ASSERT_EQ(Px(x, y), fill) << x << "," << y;
  }

  // Declared before frame_, so it is destroyed after it: a frame still open at the end of a test
  // is torn down while the desktop exists.
  test::TestDesktop desk_;
  std::unique_ptr<ProbeFrame> frame_;
};

TEST_F(StlWindowTest, InactiveThenActiveCaptionPixels) {
  ProbeFrame* f = MakePopup();
  EXPECT_EQ(f->CaptionRect, (win::RECT{1, 1, 320, 19}));
  // Sets the state outright, so the check does not depend on whether creating the popup activated
  // it.
  win::SendMessage(f->HWindow, win::WM_ACTIVATE, win::WA_INACTIVE, 0);
  desk_.PumpUntilIdle();
  ExpectPopupCaption(kWhite);
  // Inactive: black title text on white, centred on 161 with its top at 3 or below.
  Ink ink = InkOf(kBlack, 100, 3, 230, 17);
  // Guards the centre calculation: without ink the two sentinels would average to a meaningless
  // number.
  ASSERT_LE(ink.left, ink.right);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 161, 1.5);
  EXPECT_GE(ink.top, 3);

  win::SendMessage(f->HWindow, win::WM_ACTIVATE, win::WA_CLICKACTIVE, 0);
  desk_.PumpUntilIdle();
  EXPECT_TRUE(f->Active);
  ExpectPopupCaption(kNavy);
  // The same box serves both states. Rows 3 to 16 leave out the white edge at row 0 and the black
  // outline at rows 2 and 17, and columns 100 to 229 end before the buttons at 290.
  ink = InkOf(kWhite, 100, 3, 230, 17);
  ASSERT_LE(ink.left, ink.right);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 161, 1.5);

  win::SendMessage(f->HWindow, win::WM_ACTIVATE, win::WA_INACTIVE, 0);
  desk_.PumpUntilIdle();
  ExpectPopupCaption(kWhite);
}

TEST_F(StlWindowTest, ARepaintOfAnyBoxShowsWhatAWholePaintShows) {
  ProbeFrame* f = MakePopup();
  win::SendMessage(f->HWindow, win::WM_ACTIVATE, win::WA_CLICKACTIVE, 0);
  desk_.PumpUntilIdle();
  // Row by row, so pixel (x, y) sits at y * 322 + x.
  std::vector<win::COLORREF> whole;
  for (int y = 0; y < 102; ++y)
    for (int x = 0; x < 322; ++x) whole.push_back(Px(x, y));
  // Boxes below the caption, on its last rows (the grey bevel row, the title's last row),
  // on its corners and its right edge: each is erased and painted again on its own.
  const win::RECT boxes[] = {{0, 21, 120, 100}, {120, 50, 240, 70}, {0, 20, 322, 21},
                             {0, 19, 322, 20},  {150, 14, 170, 15}, {0, 0, 1, 1},
                             {319, 0, 322, 5},  {300, 18, 322, 40}};
  // The whole window is compared after each box, so a partial paint that spills outside its box
  // fails as surely as one that leaves its box incomplete.
  for (const win::RECT& box : boxes) {
    win::InvalidateRect(f->HWindow, &box, win::TRUE);
    desk_.PumpUntilIdle();
    for (int y = 0; y < 102; ++y)
      for (int x = 0; x < 322; ++x)
        ASSERT_EQ(Px(x, y), whole[static_cast<size_t>(y) * 322 + x])
            << "at " << x << "," << y << " after a paint of " << box.left << "," << box.top
            << "-" << box.right << "," << box.bottom;
  }
}

// The caption draws the title given at construction, which is also the window class name, and not
// the current window text. Equal left and right ink extents before and after the change show this.
TEST_F(StlWindowTest, TitleStaysWhenTheWindowTextChanges) {
  ProbeFrame* f = MakePopup("Frame Test");
  const Ink before = InkOf(kBlack, 100, 3, 230, 17);
  win::SetWindowText(f->HWindow, "1234567 Kb - 99%");
  // A null rectangle invalidates the whole client area, so the caption is really drawn again after
  // the text change.
  win::InvalidateRect(f->HWindow, nullptr, win::TRUE);
  desk_.PumpUntilIdle();
  const Ink after = InkOf(kBlack, 100, 3, 230, 17);
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.right, after.right);
  EXPECT_STREQ(f->GetClassName(), "Frame Test");
}

TEST_F(StlWindowTest, LongTitleIsCutToThirtyNineCharacters) {
  // The text has 43 characters, of which the last four, 9ABC, are dropped. The frame is never
  // created, so the cut must happen in the constructor.
  ProbeFrame f(nullptr, "0123456789012345678901234567890123456789ABC", 0, 0, 322, 102);
  EXPECT_STREQ(f.CaptionText, "012345678901234567890123456789012345678");
}

TEST_F(StlWindowTest, CaptionButtonsStandAtTheirPlaces) {
  ProbeFrame* f = MakePopup();
  // Stops here if a button is missing, since the table below reads through all three pointers.
  ASSERT_TRUE(f->SysButton && f->MinButton && f->MaxButton);
  const struct {
    TBButton* b;
    int id, x;
  } cases[] = {{f->SysButton, IDB_SYSBOX, 4},
               {f->MinButton, IDB_MINIMIZE, 290},
               {f->MaxButton, IDB_MAXIMIZE, 303}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.b->Attr.Id, c.id);
    EXPECT_EQ(c.b->Attr.X, c.x);
    EXPECT_EQ(c.b->Attr.Y, 4);
    EXPECT_EQ(c.b->Attr.W, 11);
    EXPECT_EQ(c.b->Attr.H, 11);
    EXPECT_STREQ(c.b->GetClassName(), "BorBtn");
    EXPECT_TRUE(win::IsWindow(c.b->HWindow));
    // Each face is framed in black: the library drew it from the program's bitmaps.
    EXPECT_EQ(Px(c.x, 4), kBlack) << c.id;
    // The far corner of an 11 x 11 face: 4 + 10 = 14 is its last row and c.x + 10 its last column.
    EXPECT_EQ(Px(c.x + 10, 14), kBlack) << c.id;
  }
}

// Every press in the client area shows the caption active; only one inside CaptionRect
// (right and bottom edges excluded) moves the window with the mouse.
TEST_F(StlWindowTest, PressAnywhereActivatesOnlyCaptionPressesDrag) {
  ProbeFrame* f = MakePopup();
  // The points sit on both sides of the edges of (1, 1, 320, 19): (1, 1) and (319, 18) are the
  // first and last pixels inside, while row 19, column 0 and row 0 are just outside.
  const struct {
    int x, y;
    bool moves;
  } cases[] = {{100, 10, true}, {1, 1, true},     {319, 18, true}, {100, 19, false},
               {0, 5, false},   {100, 60, false}, {319, 0, false}};
  for (const auto& c : cases) {
    win::SendMessage(f->HWindow, win::WM_ACTIVATE, win::WA_INACTIVE, 0);
    desk_.PumpUntilIdle();
    // Needed so that the later check of Active can only be met by the press itself.
    ASSERT_FALSE(f->Active);
    const TRect before = f->GetWindowRect();
    // The whole gesture is queued before anything is pumped, so the move and the release are
    // already waiting when the press is handled.
    desk_.QueuePress(f->HWindow, c.x, c.y);
    desk_.QueueMove(f->HWindow, c.x + 30, c.y + 20);
    desk_.QueueRelease(f->HWindow, c.x + 30, c.y + 20);
    desk_.PumpUntilIdle();
    EXPECT_TRUE(f->Active) << c.x << "," << c.y;
    const TRect after = f->GetWindowRect();
    EXPECT_EQ(after.left - before.left, c.moves ? 30 : 0) << c.x << "," << c.y;
    EXPECT_EQ(after.top - before.top, c.moves ? 20 : 0) << c.x << "," << c.y;
    // Back where it was for the next case.
    win::MoveWindow(f->HWindow, 100, 100, 322, 102, win::TRUE);
    desk_.PumpUntilIdle();
  }
}

// The window follows the distance from the press point, not the sum of the steps: 190 - 150 = 40
// and 40 - 10 = 30, so (100, 100) becomes (140, 130). Attr must keep up with the real position.
TEST_F(StlWindowTest, DraggingTheCaptionMovesTheWindow) {
  ProbeFrame* f = MakePopup();
  desk_.QueuePress(f->HWindow, 150, 10);
  desk_.QueueMove(f->HWindow, 170, 25);
  desk_.QueueMove(f->HWindow, 190, 40);
  desk_.QueueRelease(f->HWindow, 190, 40);
  desk_.PumpUntilIdle();
  const TRect r = f->GetWindowRect();
  EXPECT_EQ(r.left, 140);
  EXPECT_EQ(r.top, 130);
  EXPECT_EQ(f->Attr.X, 140);
  EXPECT_EQ(f->Attr.Y, 130);
}

TEST_F(StlWindowTest, DoubleClickInTheCaptionOnly) {
  ProbeFrame* f = MakePopup();
  desk_.DoubleClick(f->HWindow, 150, 10);
  EXPECT_EQ(f->maximizes, 1);
  EXPECT_EQ(f->lastMaxCode, 0);
  desk_.DoubleClick(f->HWindow, 150, 60);
  // Row 19 is the caption's excluded bottom edge, so it counts as outside although the grey line
  // is drawn there.
  desk_.DoubleClick(f->HWindow, 150, 19);
  EXPECT_EQ(f->maximizes, 1);
}

TEST_F(StlWindowTest, CaptionButtonsReachTheOperations) {
  ProbeFrame* f = MakePopup();
  // The maximize button is tried first because the system box click below destroys the window. The
  // C++ object outlives it, held by frame_, so f can still be read.
  desk_.Click(f->MaxButton->HWindow, 5, 5);
  EXPECT_EQ(f->maximizes, 1);

  // Without a menu, a click on the system box closes.
  desk_.Click(f->SysButton->HWindow, 5, 5);
  EXPECT_EQ(f->menus, 0);
  EXPECT_FALSE(win::IsWindow(f->HWindow));
}

TEST_F(StlWindowTest, SystemBoxWithMenuOpensItAndCloseOnDoubleClick) {
  ProbeFrame* f = MakePopup();
  // With this set, a single click goes to CaptionMenu and leaves the window open; only the
  // double-click code closes it, without calling CaptionMenu again.
  f->HasMenu = 1;
  desk_.Click(f->SysButton->HWindow, 5, 5);
  EXPECT_EQ(f->menus, 1);
  EXPECT_TRUE(win::IsWindow(f->HWindow));
  // The notification codes straight from the button, as BWCC sends them.
  win::SendMessage(f->HWindow, win::WM_COMMAND, IDB_SYSBOX,
                   win::MAKELPARAM(f->SysButton->HWindow, win::BN_DOUBLECLICKED));
  EXPECT_EQ(f->menus, 1);
  EXPECT_FALSE(win::IsWindow(f->HWindow));
}

TEST_F(StlWindowTest, MinimiseButtonMinimisesWhateverTheCode) {
  for (win::UINT code : {win::BN_CLICKED, win::BN_DOUBLECLICKED, win::UINT(7)}) {
    // Each round needs a new frame, since one already minimised would pass the next round's check
    // whatever the button did.
    ProbeFrame* f = MakePopup();
    win::SendMessage(f->HWindow, win::WM_COMMAND, IDB_MINIMIZE,
                     win::MAKELPARAM(f->MinButton->HWindow, code));
    desk_.PumpUntilIdle();
    EXPECT_TRUE(win::IsIconic(f->HWindow)) << code;
    frame_.reset();
  }
}

// A parent that counts the WM_CHILDACTIVATE its child frames post.
class CountingParent : public TFrameWindow {
 public:
  CountingParent() : TFrameWindow(nullptr, "Parent") {
    Attr.Style = win::WS_POPUP | win::WS_VISIBLE;
    Attr.X = 0, Attr.Y = 0, Attr.W = 400, Attr.H = 200;
  }
  int childActivates = 0;
  win::LPARAM lastL = 0;
  // Keeps the last lParam so a test can see which child sent the message.
  win::LRESULT EvChildActivate(win::WPARAM, win::LPARAM l) {
    ++childActivates;
    lastL = l;
    return 0;
  }
  DECLARE_RESPONSE_TABLE(CountingParent);
};
// Routes WM_CHILDACTIVATE to the counter above; without this entry the handler would not be
// called.
DEFINE_RESPONSE_TABLE(CountingParent, TFrameWindow,
                      ev::Message(win::WM_CHILDACTIVATE, &CountingParent::EvChildActivate));

TEST_F(StlWindowTest, ChildFrameTellsItsParentOfPresses) {
  CountingParent parent;
  ASSERT_TRUE(parent.Create());
  auto* child = new ProbeFrame(&parent, "Child", 10, 10, 322, 102, true);
  // The parent's window must exist first, as the child is created inside it and records its handle
  // in ParentWnd.
  ASSERT_TRUE(parent.MakeWindow(child));
  desk_.PumpUntilIdle();
  // A child frame's caption lies one pixel further right and down than the popup's (1, 1, 320,
  // 19).
  EXPECT_EQ(child->CaptionRect, (win::RECT{2, 2, 321, 20}));
  EXPECT_EQ(child->ParentWnd, parent.HWindow);
  desk_.Click(child->HWindow, 100, 60);
  EXPECT_EQ(parent.childActivates, 1);
  // The low word of lParam carries the child's window handle.
  EXPECT_EQ(win::LOWORD(static_cast<win::DWORD>(parent.lastL)), child->HWindow);

  // A popup frame never posts it.
  MakePopup();
  desk_.Click(frame_->HWindow, 100, 60);
  EXPECT_EQ(parent.childActivates, 1);
  frame_.reset();
}

// The parent's response table has no entry for the box, so the check state can change only through
// the box's own handling of the click: off, on, off.
TEST_F(StlWindowTest, CheckBoxTogglesItselfAndNotifies) {
  CountingParent parent;
  ASSERT_TRUE(parent.Create());
  auto* box = new TBCheckBox(&parent, 201, "Always on Top", 5, 5, 115, 20);
  ASSERT_TRUE(parent.MakeWindow(box));
  EXPECT_STREQ(box->GetClassName(), "BorCheck");
  desk_.PumpUntilIdle();
  EXPECT_EQ(box->HandleMessage(win::BM_GETCHECK), win::BF_UNCHECKED);
  desk_.Click(box->HWindow, 5, 10);
  EXPECT_EQ(box->HandleMessage(win::BM_GETCHECK), win::BF_CHECKED);
  desk_.Click(box->HWindow, 5, 10);
  EXPECT_EQ(box->HandleMessage(win::BM_GETCHECK), win::BF_UNCHECKED);
}

TEST_F(StlWindowTest, PaintsAndDestructionLeaveNoObjectsBehind) {
  const gdi::ObjectCounts start = gdi::LiveObjects();
  ProbeFrame* f = MakePopup();
  // Taken after the first paint, so objects the open frame holds for its lifetime are part of this
  // count and anything a later repaint leaves behind shows as a difference.
  const gdi::ObjectCounts open = gdi::LiveObjects();
  for (int i = 0; i < 50; ++i) {
    // Even rounds deactivate and odd rounds activate, giving 25 paints' worth of changes to each
    // state.
    win::SendMessage(f->HWindow, win::WM_ACTIVATE, i % 2 ? win::WA_ACTIVE : win::WA_INACTIVE, 0);
    desk_.PumpUntilIdle();
  }
  EXPECT_EQ(gdi::LiveObjects(), open);
  frame_.reset();
  EXPECT_EQ(gdi::LiveObjects(), start);
}

// Frames with the same title share a window class name, so the second must still get a working
// background after the first is gone.
TEST_F(StlWindowTest, SecondFrameOfTheSameTitleGetsALiveBackground) {
  MakePopup("Same Title");
  const win::COLORREF first = Px(100, 60);
  frame_.reset();
  MakePopup("Same Title");
  EXPECT_EQ(Px(100, 60), first);
  // The fixed grey is checked too, because two equally wrong backgrounds would pass the comparison
  // above.
  EXPECT_EQ(first, RGB(192, 192, 192));
}

}  // namespace
