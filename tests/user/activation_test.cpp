// Activation and focus from clicks and from the host; minimising and restoring.
#include <gtest/gtest.h>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

using Activation = UserTest;

// Drives windows from both sides, by clicks, keys and events of the headless host and by calls
// such as ShowWindow and SetFocus, and checks that the two sides agree. Each window's messages
// land in one shared log, while the host keeps its own state for a top-level window. Host input
// takes effect when the desk is pumped, so tests pump before they look, and clear the log when
// messages from creating a window would spoil a count.
TEST_F(Activation, APressOnAnInactiveWindowActivatesItBeforeThePressArrives) {
  HWND a = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, "A");
  HWND b = Top(200, 0, 100, 100, WS_POPUP | WS_VISIBLE, "B");
  desk.PumpUntilIdle();
  ASSERT_EQ(GetActiveWindow(), b) << "the window shown last is active";
  Log().Clear();
  desk.Click(a, 10, 10);
  EXPECT_EQ(GetActiveWindow(), a);
  // Only these three kinds of message matter for the order, so others may come between them. The
  // old window must hear of its loss before the new one hears of its gain, and the press comes
  // last, when its window is already active.
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : Log().log)
    if (s.msg == WM_ACTIVATE || s.msg == WM_NCACTIVATE || s.msg == WM_LBUTTONDOWN)
      order.emplace_back(s.hwnd, s.msg);
  std::vector<std::pair<HWND, UINT>> expected = {
      {b, WM_NCACTIVATE}, {b, WM_ACTIVATE}, {a, WM_NCACTIVATE}, {a, WM_ACTIVATE},
      {a, WM_LBUTTONDOWN}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(Log().Of(WM_ACTIVATE, a).at(0).wParam, WA_CLICKACTIVE);
  EXPECT_EQ(Log().Of(WM_ACTIVATE, b).at(0).wParam, WA_INACTIVE);
  // A second press on the now active window activates nothing.
  Log().Clear();
  desk.Click(a, 10, 10);
  EXPECT_TRUE(Log().Of(WM_ACTIVATE).empty());
}

TEST_F(Activation, HostFocusGivesActiveAndInactive) {
  HWND a = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, "A");
  desk.PumpUntilIdle();
  ASSERT_EQ(GetActiveWindow(), a);
  ASSERT_EQ(desk.Host().FocusedWindow(), user::HostWindow(a)) << "showing raised it";
  Log().Clear();
  // Window 0 stands for no window of ours, so no window here gains what this one loses.
  desk.Host().InjectFocus(0);  // another program takes the focus
  desk.PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), 0);
  ASSERT_EQ(Log().Of(WM_ACTIVATE, a).size(), 1u);
  EXPECT_EQ(Log().Of(WM_ACTIVATE, a)[0].wParam, WA_INACTIVE);
  EXPECT_EQ(Log().Of(WM_NCACTIVATE, a).at(0).wParam, FALSE);
  desk.Focus(a);
  EXPECT_EQ(GetActiveWindow(), a);
  // The log is not cleared after the loss, so entry 0 is still WA_INACTIVE and the return adds
  // entry 1.
  ASSERT_EQ(Log().Of(WM_ACTIVATE, a).size(), 2u);
  EXPECT_EQ(Log().Of(WM_ACTIVATE, a)[1].wParam, WA_ACTIVE);
  desk.Focus(a);
  EXPECT_EQ(Log().Of(WM_ACTIVATE, a).size(), 2u) << "focus it already has changes nothing";
}

TEST_F(Activation, KeysGoToTheFocusWindowElseTheActiveWindow) {
  HWND top = Top(0, 0, 100, 100);
  HWND kid = Child(top, 0, 0, 10, 10);
  desk.PumpUntilIdle();
  ASSERT_EQ(GetFocus(), top) << "DefWindowProc gives the activated window the focus";
  // The messages below are counted without a pump, because SetFocus delivers them before it
  // returns.
  SetFocus(kid);
  EXPECT_EQ(Log().Of(WM_KILLFOCUS, top).size(), 1u);
  EXPECT_EQ(Log().Of(WM_SETFOCUS, kid).size(), 1u);
  desk.Key(VK_RETURN);
  ASSERT_EQ(Log().Of(WM_KEYDOWN, kid).size(), 1u);
  EXPECT_EQ(Log().Of(WM_KEYDOWN, kid)[0].wParam, VK_RETURN);
  EXPECT_EQ(Log().Of(WM_KEYUP, kid).size(), 1u);
  EXPECT_EQ(Log().Of(WM_CHAR, kid).size(), 1u) << "Enter types a character";
  desk.Type("hi");
  auto chars = Log().Of(WM_CHAR, kid);
  // Enter's character is still in the log at index 0, so the typed letters are found at 1 and 2.
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[1].wParam, 'h');
  EXPECT_EQ(chars[2].wParam, 'i');
  // Without a focus window the keys fall to the active one. The count of 1 for it below also
  // proves that the earlier Enter did not reach it as well as the child.
  SetFocus(0);
  desk.Key(VK_ESCAPE);
  EXPECT_EQ(Log().Of(WM_KEYDOWN, top).size(), 1u);
}

TEST_F(Activation, DestroyingTheActiveDialogActivatesItsOwner) {
  HWND owner = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, "Owner");
  // Shown after the owner, so it was active more recently. Picking the next window by order alone
  // would choose this one and fail the test.
  HWND other = Top(300, 0, 100, 100, WS_POPUP | WS_VISIBLE, "Other");
  // With WS_POPUP and not WS_CHILD, the parent argument makes an owner: the dialog is a top-level
  // window of its own, yet GetParent names the owner.
  HWND dlg = CreateWindow("Plain", "Dlg", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner, 0, 1,
                          nullptr);
  desk.PumpUntilIdle();
  ASSERT_EQ(GetActiveWindow(), dlg);
  EXPECT_EQ(GetParent(dlg), owner);
  DestroyWindow(dlg);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_NE(GetActiveWindow(), other);
  EXPECT_EQ(desk.Host().FocusedWindow(), user::HostWindow(owner));
}

TEST_F(Activation, MinimiseAndRestoreKeepTheStateTrue) {
  // The one-pixel border leaves a client area of 100 x 50 inside 102 x 52, which is the size
  // WM_SIZE must carry on restoring.
  HWND w = Top(0, 0, 102, 52, WS_POPUP | WS_VISIBLE | WS_BORDER, "Dash");
  desk.PumpUntilIdle();
  Log().Clear();
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_TRUE(IsWindowVisible(w)) << "a minimised window is still visible";
  EXPECT_EQ(desk.HostState(w)->state, host::ShowState::Minimized);
  ASSERT_EQ(Log().Of(WM_SIZE, w).size(), 1u);
  EXPECT_EQ(Log().Of(WM_SIZE, w)[0].wParam, SIZE_MINIMIZED);
  // The window text is the icon title.
  SetWindowText(w, "512 Kb - 80%");
  EXPECT_EQ(desk.HostState(w)->params.title, "512 Kb - 80%");
  char text[40];
  // The result counts characters without the ending zero: 12 here. With a size of 4 below, three
  // characters and the zero fit.
  EXPECT_EQ(GetWindowText(w, text, sizeof text), 12);
  EXPECT_STREQ(text, "512 Kb - 80%");
  EXPECT_EQ(GetWindowText(w, text, 4), 3) << "cut to size - 1";
  EXPECT_STREQ(text, "512");
  // No paint while minimised; a full one on restore.
  InvalidateRect(w, nullptr, TRUE);
  desk.PumpUntilIdle();
  EXPECT_TRUE(Log().Of(WM_PAINT, w).empty());
  ShowWindow(w, SW_SHOWNORMAL);
  desk.PumpUntilIdle();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_EQ(desk.HostState(w)->state, host::ShowState::Normal);
  EXPECT_EQ(Log().Of(WM_SIZE, w).back().wParam, SIZE_RESTORED);
  EXPECT_EQ(Log().Of(WM_SIZE, w).back().pt(), (POINT{100, 50}));
  // The first paint was pumped before the log was cleared, so this one is the paint held back
  // while the window was iconic.
  EXPECT_EQ(Log().Of(WM_PAINT, w).size(), 1u);
  EXPECT_EQ(GetActiveWindow(), w);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, 102, 52})) << "the normal rectangle is kept while iconic";
}

TEST_F(Activation, TheHostMinimisingOrMovingAWindowIsSeenByIt) {
  HWND w = Top(10, 10, 102, 52, WS_POPUP | WS_VISIBLE | WS_BORDER, "Dash");
  desk.PumpUntilIdle();
  // Here the host acts first, as when the user works the desktop's own controls, and the window's
  // state has to follow without any call from the program.
  host::Event e;
  e.window = user::HostWindow(w);
  e.type = host::EventType::Minimized;
  desk.Host().Inject(e);
  desk.PumpUntilIdle();
  EXPECT_TRUE(IsIconic(w));
  e.type = host::EventType::Restored;
  // The restore and the move go in before a single pump, so the move is handled right after the
  // window stops being iconic.
  desk.Host().Inject(e);
  e.type = host::EventType::Moved;
  e.screenX = 300;
  e.screenY = 200;
  desk.Host().Inject(e);
  desk.PumpUntilIdle();
  EXPECT_FALSE(IsIconic(w));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{300, 200, 402, 252}));
  // WM_MOVE carries the corner of the client area, not of the window: (300, 200) plus the
  // one-pixel border gives (301, 201).
  EXPECT_EQ(Log().Of(WM_MOVE, w).back().pt(), (POINT{301, 201}));
}

TEST_F(Activation, StartingMinimisedShowsAnIconAndKeepsTheWindowVisible) {
  // Created without WS_VISIBLE, so the ShowWindow below is its first showing and the window never
  // passes through the normal state.
  HWND w = Top(0, 0, 50, 50, WS_POPUP | WS_BORDER, "Late");
  ShowWindow(w, SW_SHOWMINNOACTIVE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_NE(GetActiveWindow(), w);
  EXPECT_EQ(desk.HostState(w)->state, host::ShowState::Minimized);
  ShowWindow(w, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(desk.HostState(w)->state, host::ShowState::Hidden);
}

TEST_F(Activation, TopmostFollowsSetWindowPos) {
  HWND w = Top(0, 0, 50, 50);
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros meaningless. If they were taken as a rectangle,
  // the window would shrink to nothing, which the check of its rectangle would catch.
  SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_TRUE(desk.HostState(w)->params.topmost);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, 50, 50}));
  SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_FALSE(desk.HostState(w)->params.topmost);
  // SWP_NOZORDER makes the 0 for the window to go behind meaningless. The size becomes edges: 5 +
  // 70 = 75 and 6 + 80 = 86.
  SetWindowPos(w, 0, 5, 6, 70, 80, SWP_NOZORDER);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{5, 6, 75, 86}));
  EXPECT_EQ(desk.HostState(w)->params.width, 70);
}

}  // namespace
}  // namespace usertest
