// Windows of the framework on the headless desktop: binding, dispatch through the window
// procedure, children, creation failures and the attributes that follow the window.
#include <string>
#include <vector>

#include "platform/owl/window_binding.h"
#include "tests/owl/owl_fixture.h"

using namespace win;
using owltest::TRecorder;

namespace {

class WindowTest : public owltest::DesktopTest {};

// A child that counts its destruction in a shared counter.
class TCounted : public TWindow {
 public:
  TCounted(TWindow* parent, int* counter, int x = 0, int y = 0)
      : TWindow(parent, "child"), Counter(counter) {
    Attr.X = x;
    Attr.Y = y;
    Attr.W = 30;
    Attr.H = 20;
  }
  ~TCounted() override { ++*Counter; }
  int* Counter;
};

// A control whose class does not exist.
class TNoSuchControl : public TButton {
 public:
  TNoSuchControl(TWindow* parent, int* counter)
      : TButton(parent, 7, "x", 0, 0, 10, 10), Counter(counter) {}
  ~TNoSuchControl() override { ++*Counter; }
  const char* GetClassName() override { return "NoSuchControlClass"; }
  int* Counter;
};

TEST_F(WindowTest, CreateBindsTheWindowAndRunsSetupOnce) {
  TRecorder w;
  EXPECT_EQ(w.HWindow, 0);
  ASSERT_TRUE(w.Create());
  ASSERT_NE(w.HWindow, 0);
  EXPECT_EQ(owl::WindowOf(w.HWindow), &w);
  EXPECT_EQ(w.SetupCalls, 1);
  EXPECT_TRUE(w.Create());  // already there: nothing new
  EXPECT_EQ(w.SetupCalls, 1);
  char text[32] = {};
  GetWindowText(w.HWindow, text, sizeof text);
  EXPECT_STREQ(text, "Recorder");

  // The class was registered with the framework's defaults.
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(kProgramInstance, w.GetClassName(), &wc));
  EXPECT_EQ(wc.lpfnWndProc, &TWindow::StdWndProc);
  EXPECT_TRUE(wc.style & CS_DBLCLKS);
}

TEST_F(WindowTest, MessagesReachTheTableWithTheirArguments) {
  TRecorder w;
  ASSERT_TRUE(w.Create());
  desk.PumpUntilIdle();
  w.Events.clear();
  SendMessage(w.HWindow, WM_TIMER, 9, 0);
  SendMessage(w.HWindow, WM_RBUTTONUP, MK_CONTROL, MAKELPARAM(12, -30));
  SendMessage(w.HWindow, WM_COMMAND, 139, 0);                 // a menu command
  SendMessage(w.HWindow, WM_COMMAND, 301, MAKELPARAM(0x77, 5));  // a child's notification
  EXPECT_EQ(w.Events, (std::vector<std::string>{"Timer 9", "RUp 8 12,-30", "CmAbout",
                                                "Notify 5"}));
}

TEST_F(WindowTest, ACapturedReleaseAboveTheWindowHasANegativeY) {
  TRecorder w;
  ASSERT_TRUE(w.Create());
  desk.PumpUntilIdle();
  desk.Press(w.HWindow, 20, 10);
  SetCapture(w.HWindow);
  w.Events.clear();
  desk.Release(w.HWindow, 25, -15);
  ReleaseCapture();
  ASSERT_FALSE(w.Events.empty());
  EXPECT_EQ(w.Events.back(), "LUp 0 25,-15");
}

TEST_F(WindowTest, WindowPosChangedIsCrackedAndPassedOn) {
  // WM_WINDOWPOSCHANGED's handler passes the message on, which is what sends WM_MOVE and
  // WM_SIZE; the cracked WINDOWPOS carries the new place.
  TRecorder w;
  ASSERT_TRUE(w.Create());
  desk.PumpUntilIdle();
  w.Events.clear();
  MoveWindow(w.HWindow, 140, 90, 210, 130, TRUE);
  ASSERT_FALSE(w.Events.empty());
  EXPECT_EQ(w.Events[0], "PosChanged 140,90 210x130");
  EXPECT_EQ(w.Attr.X, 140);
  EXPECT_EQ(w.Attr.Y, 90);
  EXPECT_EQ(w.Attr.W, 210);
  EXPECT_EQ(w.Attr.H, 130);
}

TEST_F(WindowTest, UnlistedMessagesGetDefaultProcessing) {
  TRecorder w;
  ASSERT_TRUE(w.Create());
  // Nothing in the tables takes WM_SETTEXT / WM_GETTEXTLENGTH: DefWindowProc keeps the text.
  SetWindowText(w.HWindow, "Changed");
  EXPECT_EQ(GetWindowTextLength(w.HWindow), 7);
  EXPECT_STREQ(w.Title, "Recorder");  // the object's title copy is not the window text
}

TEST_F(WindowTest, ChildrenAreDeletedWithTheirParent) {
  int deleted = 0;
  {
    auto* parent = new TRecorder;
    auto* a = new TCounted(parent, &deleted);
    new TCounted(a, &deleted);  // a grandchild
    new TCounted(parent, &deleted);
    ASSERT_TRUE(parent->Create());
    EXPECT_EQ(parent->GetChildren().size(), 2u);
    delete parent;
  }
  EXPECT_EQ(deleted, 3);
}

TEST_F(WindowTest, AChildDeletedEarlyLeavesItsParent) {
  int deleted = 0;
  TRecorder parent;
  auto* a = new TCounted(&parent, &deleted);
  auto* b = new TCounted(&parent, &deleted);
  ASSERT_TRUE(parent.Create());
  ASSERT_NE(parent.MakeWindow(a), nullptr);
  HWND ha = a->HWindow;
  delete a;
  EXPECT_FALSE(IsWindow(ha));
  EXPECT_EQ(parent.GetChildren(), (std::vector<TWindow*>{b}));
  EXPECT_EQ(deleted, 1);
}

TEST_F(WindowTest, MakeWindowDeletesAChildThatCannotBeCreated) {
  int deleted = 0;
  TRecorder parent;
  ASSERT_TRUE(parent.Create());
  EXPECT_EQ(parent.MakeWindow(new TNoSuchControl(&parent, &deleted)), nullptr);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(parent.GetChildren().empty());

  // A child of a parent that has no window yet cannot be made either.
  TRecorder unborn;
  EXPECT_EQ(unborn.MakeWindow(new TCounted(&unborn, &deleted)), nullptr);
  EXPECT_EQ(deleted, 2);

  int kept = 0;
  auto* ok = parent.MakeWindow(new TCounted(&parent, &kept, 5, 6));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(IsWindow(ok->HWindow));
  EXPECT_EQ(GetParent(ok->HWindow), parent.HWindow);
}

TEST_F(WindowTest, TheBaseSetupCreatesChildrenNotYetCreated) {
  int deleted = 0;
  TFrameWindow frame(nullptr, "frame");
  auto* first = new TCounted(&frame, &deleted, 1, 1);
  auto* second = new TCounted(&frame, &deleted, 40, 1);
  ASSERT_TRUE(frame.Create());
  EXPECT_NE(first->HWindow, 0);
  EXPECT_NE(second->HWindow, 0);

  // TRecorder's own SetupWindow does not call the base: its children wait.
  TRecorder rec;
  auto* waiting = new TCounted(&rec, &deleted);
  ASSERT_TRUE(rec.Create());
  EXPECT_EQ(waiting->HWindow, 0);
}

TEST_F(WindowTest, AttrFollowsMovesAndSizesButNotWhileMinimised) {
  TRecorder w;
  ASSERT_TRUE(w.Create());
  int deleted = 0;
  auto* child = w.MakeWindow(new TCounted(&w, &deleted, 10, 20));
  ASSERT_NE(child, nullptr);
  desk.PumpUntilIdle();

  MoveWindow(w.HWindow, 300, 200, 250, 150, TRUE);
  MoveWindow(child->HWindow, 15, 25, 40, 30, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ((std::vector<int>{w.Attr.X, w.Attr.Y, w.Attr.W, w.Attr.H}),
            (std::vector<int>{300, 200, 250, 150}));
  // A child's position is relative to its parent's client area.
  EXPECT_EQ((std::vector<int>{child->Attr.X, child->Attr.Y, child->Attr.W, child->Attr.H}),
            (std::vector<int>{15, 25, 40, 30}));

  ShowWindow(w.HWindow, SW_MINIMIZE);
  desk.PumpUntilIdle();
  ASSERT_TRUE(IsIconic(w.HWindow));
  EXPECT_EQ((std::vector<int>{w.Attr.X, w.Attr.Y, w.Attr.W, w.Attr.H}),
            (std::vector<int>{300, 200, 250, 150}));
  // Moved while an icon: Attr keeps the last normal place until the window is restored.
  MoveWindow(w.HWindow, 20, 30, 100, 90, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ((std::vector<int>{w.Attr.X, w.Attr.Y, w.Attr.W, w.Attr.H}),
            (std::vector<int>{300, 200, 250, 150}));
  ShowWindow(w.HWindow, SW_SHOWNORMAL);
  desk.PumpUntilIdle();
  TRect r = w.GetWindowRect();
  EXPECT_EQ((std::vector<int>{w.Attr.X, w.Attr.Y, w.Attr.W, w.Attr.H}),
            (std::vector<int>{r.left, r.top, r.Width(), r.Height()}));
}

TEST_F(WindowTest, CloseAsksCanCloseAndDestroysOnlyOnYes) {
  TRecorder w;
  ASSERT_TRUE(w.Create());
  w.AllowClose = false;
  SendMessage(w.HWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(w.CanCloseCalls, 1);
  ASSERT_NE(w.HWindow, 0);
  EXPECT_TRUE(IsWindow(w.HWindow));

  w.AllowClose = true;
  HWND h = w.HWindow;
  SendMessage(h, WM_CLOSE, 0, 0);
  EXPECT_EQ(w.CanCloseCalls, 2);
  EXPECT_EQ(w.HWindow, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(owl::WindowOf(h), nullptr);
}

TEST_F(WindowTest, DestroyingTheWindowUnbindsTheObjectAndItsChildren) {
  int deleted = 0;
  TRecorder w;
  ASSERT_TRUE(w.Create());
  auto* child = w.MakeWindow(new TCounted(&w, &deleted));
  ASSERT_NE(child, nullptr);
  w.Destroy();
  EXPECT_EQ(w.HWindow, 0);
  EXPECT_EQ(child->HWindow, 0);
  EXPECT_EQ(deleted, 0);  // the objects stay
  // ... and can be created again.
  ASSERT_TRUE(w.Create());
  EXPECT_EQ(w.SetupCalls, 2);
}

}  // namespace
