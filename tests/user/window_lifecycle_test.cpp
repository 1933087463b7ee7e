// Creation and destruction: the messages in Windows' order, the parent-child tree and what
// a destroyed window leaves behind.
#include <gtest/gtest.h>

#include "platform/user/user_services.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

using Lifecycle = UserTest;

TEST_F(Lifecycle, CreationSendsItsMessagesInOrderWithTheCreateParams) {
  int marker = 0;
  void* seenParam = nullptr;
  Log().react = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
    if (msg == WM_CREATE) {
      const CREATESTRUCT* cs = user::ParamAs<CREATESTRUCT>(lParam);
      if (cs) seenParam = cs->lpCreateParams;
    }
    // Returning false passes each message on to DefWindowProc, so the lambda only looks on and
    // creation goes ahead as usual.
    return false;
  };
  HWND w = CreateWindow("Plain", "T", WS_POPUP | WS_VISIBLE | WS_BORDER, 30, 40, 102, 52, 0,
                        0, 1, &marker);
  ASSERT_NE(w, 0);
  EXPECT_EQ(seenParam, &marker);
  // Sequence drops the kinds not listed, so other messages may come in between without failing
  // this; a repeated or reordered one of these five would.
  EXPECT_EQ(Log().Sequence(w, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  // WM_SIZE carries the client size (outer - 2 for the border), WM_MOVE the client origin.
  auto size = Log().Of(WM_SIZE, w).at(0);
  EXPECT_EQ(size.pt(), (POINT{100, 50}));
  // The outer corner (30, 40) moves in by the one-pixel border on each axis, which gives (31, 41).
  auto move = Log().Of(WM_MOVE, w).at(0);
  EXPECT_EQ(move.pt(), (POINT{31, 41}));
}

TEST_F(Lifecycle, CreationFailsWhenCreateRefuses) {
  Log().react = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    // An answer of -1 to WM_CREATE makes CreateWindow undo the window and return 0.
    if (msg != WM_CREATE) return false;
    *r = -1;
    return true;
  };
  HWND w = CreateWindow("Plain", "T", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
  EXPECT_EQ(w, 0);
  // The refused window is taken down in full: it gets its WM_NCDESTROY, and its title can no
  // longer be found.
  EXPECT_EQ(Log().Of(WM_NCDESTROY).size(), 1u);
  EXPECT_EQ(FindWindow(nullptr, "T"), 0);
  EXPECT_EQ(CreateWindow("NoSuchClass", "T", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(CreateWindow("Plain", "T", WS_CHILD, 0, 0, 10, 10, 0, 0, 1, nullptr), 0)
      << "a child needs a parent";
}

TEST_F(Lifecycle, DestroyTellsTheParentFirstThenTheChildrenAndFreesEveryHandle) {
  HWND top = Top(0, 0, 200, 100);
  HWND a = Child(top, 0, 0, 50, 50, 1);
  HWND b = Child(top, 60, 0, 50, 50, 2);
  HWND a1 = Child(a, 0, 0, 10, 10, 3);
  Log().Clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : Log().log)
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.emplace_back(s.hwnd, s.msg);
  // WM_DESTROY goes out on the way down the tree and WM_NCDESTROY on the way back up. The whole
  // subtree of a is finished before b hears anything, and top gets its last message when no child
  // is left.
  std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY}, {a, WM_DESTROY},    {a1, WM_DESTROY}, {a1, WM_NCDESTROY},
      {a, WM_NCDESTROY}, {b, WM_DESTROY},    {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {top, a, b, a1}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(desk.Host().Windows().size(), 0u) << "the host window goes too";
}

TEST_F(Lifecycle, DestroyingTheCaptureOrFocusWindowReleasesThem) {
  HWND top = Top(0, 0, 200, 100);
  HWND c = Child(top, 10, 10, 50, 50);
  SetFocus(c);
  SetCapture(c);
  ASSERT_EQ(GetFocus(), c);
  ASSERT_EQ(GetCapture(), c);
  // The capture belongs to the child, but the host's grab is on the host window of its top-level
  // parent.
  ASSERT_EQ(desk.Host().GrabbingWindow(), user::HostWindow(top));
  DestroyWindow(c);
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(desk.Host().GrabbingWindow(), 0u);
  // Posted messages and timers of a dead window are gone with it.
  HWND d = Child(top, 10, 10, 50, 50);
  // Both are left pending on purpose: nothing is pumped between here and DestroyWindow, so the
  // message and the timer are still outstanding when the window dies.
  PostMessage(d, WM_USER, 0, 0);
  SetTimer(d, 1, 10, nullptr);
  DestroyWindow(d);
  Log().Clear();
  // This is ten periods of the 10 ms timer, so a timer that survived its window would have shown
  // up in the log.
  desk.Advance(100);
  EXPECT_TRUE(Log().Of(WM_USER).empty());
  EXPECT_TRUE(Log().Of(WM_TIMER).empty());
}

TEST_F(Lifecycle, ChildGeometryIsRelativeToTheParentsClientArea) {
  HWND top = Top(100, 50, 202, 102);  // border: client origin at (101, 51)
  HWND c = Child(top, 10, 20, 30, 40, 7, WS_CHILD | WS_VISIBLE | WS_BORDER);
  RECT r;
  GetWindowRect(c, &r);
  // The child's offset counts from the client origin (101, 51): left 101 + 10 = 111 and top 51 +
  // 20 = 71, then 30 and 40 more for the right and bottom edges.
  EXPECT_EQ(r, (RECT{111, 71, 141, 111}));
  GetClientRect(c, &r);
  // The child has a border of its own, one pixel on each side: 30 - 2 = 28 and 40 - 2 = 38.
  EXPECT_EQ(r, (RECT{0, 0, 28, 38}));
  POINT p{0, 0};
  ClientToScreen(c, &p);
  // The child's client origin is its window corner (111, 71) plus its border. The point is
  // converted in place, so the call back below starts from this result.
  EXPECT_EQ(p, (POINT{112, 72}));
  ScreenToClient(c, &p);
  EXPECT_EQ(p, (POINT{0, 0}));
  EXPECT_EQ(GetParent(c), top);
  EXPECT_EQ(GetDlgItem(top, 7), c);
  EXPECT_EQ(GetDlgCtrlID(c), 7);
  EXPECT_EQ(WindowFromPoint(POINT{115, 75}), c);
  // This point is inside the top window but left of and above the child, which starts at (111,
  // 71). The next one is outside both windows.
  EXPECT_EQ(WindowFromPoint(POINT{105, 55}), top);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), 0);
}

TEST_F(Lifecycle, FindWindowMatchesTopLevelTitlesExactly) {
  HWND a = Top(0, 0, 10, 10, WS_POPUP, "Trelvio 3.10");
  HWND top = Top(0, 0, 10, 10, WS_POPUP, "Other");
  HWND kid = CreateWindow("Plain", "Kid", WS_CHILD, 0, 0, 5, 5, top, 0, 1, nullptr);
  ASSERT_NE(kid, 0);
  EXPECT_EQ(FindWindow(nullptr, "Trelvio 3.10"), a);
  EXPECT_EQ(FindWindow("plain", "Trelvio 3.10"), a) << "class names ignore case";
  EXPECT_EQ(FindWindow(nullptr, "trelvio 3.10"), 0) << "titles do not";
  // The start of a title is not enough.
  EXPECT_EQ(FindWindow(nullptr, "Trelvio"), 0);
  EXPECT_EQ(FindWindow(nullptr, "Kid"), 0) << "children are not found";
  // Class and title must both match: a window has this title, but its class is Plain.
  EXPECT_EQ(FindWindow("Dbl", "Trelvio 3.10"), 0);
}

TEST_F(Lifecycle, WindowWordsAndUserDataBelongToTheWindow) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  // GetWindowLong and SetWindowLong take byte offsets into this space. A long is 4 bytes, so
  // offset 4 is the last that fits in 8, while a read at 6 would end at 10 and gives 0.
  wc.cbWndExtra = 8;
  wc.hInstance = 1;
  wc.lpszClassName = "Extra";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0) << "a class name is registered once";
  HWND w = CreateWindow("Extra", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
  EXPECT_EQ(GetWindowLong(w, 4), 0);
  SetWindowLong(w, 4, 0x12345678);
  EXPECT_EQ(GetWindowLong(w, 4), 0x12345678);
  EXPECT_EQ(GetWindowLong(w, 6), 0) << "past the extra bytes";
  int object = 0;
  SetWindowUserData(w, &object);
  EXPECT_EQ(GetWindowUserData(w), &object);
  // The class cannot go while a window of it exists, so the window has to be destroyed before the
  // second attempt.
  EXPECT_FALSE(UnregisterClass("Extra", 1)) << "still in use";
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("Extra", 1));
}

// WM_USER gets an answer that RecordingProc does not give, which tells the two procedures apart.
// The rest is passed on, so the window is still logged and gets its default handling.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return 42;
  return RecordingProc(hwnd, msg, wParam, lParam);
}

TEST_F(Lifecycle, SetWindowProcReplacesOneWindowsProcedureAndGivesThePreviousOne) {
  HWND a = Top(0, 0, 10, 10, WS_POPUP);
  HWND b = Top(20, 0, 10, 10, WS_POPUP);
  EXPECT_EQ(user::SetWindowProc(a, CountingProc), &RecordingProc);
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 42);
  EXPECT_EQ(SendMessage(b, WM_USER, 0, 0), 0) << "the class and its other windows keep theirs";
  // The call hands back the procedure it replaces, here the one put in above, so a caller can keep
  // it and restore it later.
  EXPECT_EQ(user::SetWindowProc(a, RecordingProc), &CountingProc);
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
  DestroyWindow(a);
  EXPECT_EQ(user::SetWindowProc(a, CountingProc), nullptr) << "no window, no change";
  EXPECT_EQ(user::SetWindowProc(0, CountingProc), nullptr);
}

TEST_F(Lifecycle, TheClassIconBecomesTheHostWindowsIcon) {
  gdi::IconImage pic;
  pic.image = gdi::Surface(4, 4, 0x00FF00);
  pic.mask = gdi::Surface(4, 4, 0x000000);
  pic.mask.At(0, 0) = 0xFFFFFF;  // one transparent corner
  // In a Windows icon a white mask pixel keeps the screen and the image is then combined by XOR,
  // so the image must be black here for the corner to be plainly transparent.
  pic.image.At(0, 0) = 0x000000;
  HICON icon = gdi::CreateIconFromImage(pic);
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = 1;
  wc.hIcon = icon;
  wc.lpszClassName = "WithIcon";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindow("WithIcon", "I", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
  const auto* state = desk.HostState(w);
  ASSERT_TRUE(state->hasIcon);
  EXPECT_EQ(state->icon.width, 4);
  // The masked corner becomes alpha 0 with no colour, and its neighbour becomes the image's green
  // 0x00FF00 with full alpha in the top byte.
  EXPECT_EQ(state->icon.argb[0], 0u);
  EXPECT_EQ(state->icon.argb[1], 0xFF00FF00u);
  HWND plain = Top(0, 0, 10, 10, WS_POPUP);
  // The fixture's Register gives its classes no icon, so a window of class Plain has none to pass
  // to the host.
  EXPECT_FALSE(desk.HostState(plain)->hasIcon);
  // The window goes before the icon that its class refers to.
  DestroyWindow(w);
  DestroyIcon(icon);
}

}  // namespace
}  // namespace usertest
