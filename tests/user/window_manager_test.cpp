// What the window manager does to top-level windows, through the host as a display reports
// it: moves it makes, a caption drag handed to it, a minimise it refuses, and the boxes
// of a topmost window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

class WindowManager : public UserTest {
 protected:
  host::HeadlessHost& Host() { return desk.Host(); }
  RECT Rect(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
  }
};

TEST_F(WindowManager, ItsMovesReachTheWindowRectAndClicksLandThere) {
  HWND w = Top(10, 10, 102, 52);
  desk.PumpUntilIdle();
  Host().InjectWindowManagerMove(user::HostWindow(w), 300, 200);
  desk.PumpUntilIdle();
  EXPECT_EQ(Rect(w), (RECT{300, 200, 402, 252}));
  EXPECT_EQ(Log().Of(WM_MOVE, w).back().pt(), (POINT{301, 201})) << "the client origin";
  // A click where the window now is reaches it, at the right client point; one where it
  // was reaches nothing.
  Log().Clear();
  Host().InjectMouse(host::EventType::MouseDown, 311, 221);
  Host().InjectMouse(host::EventType::MouseUp, 311, 221);
  Host().InjectMouse(host::EventType::MouseDown, 20, 20);
  desk.PumpUntilIdle();
  auto downs = Log().Of(WM_LBUTTONDOWN, w);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].pt(), (POINT{10, 20}));
}

TEST_F(WindowManager, MovesWhileMinimisedKeepTheNormalRectangleAfterTheRestore) {
  HWND w = Top(10, 10, 102, 52);
  desk.PumpUntilIdle();
  ShowWindow(w, SW_MINIMIZE);
  Host().InjectWindowManagerMove(user::HostWindow(w), 50, 60);
  host::Event restored;
  restored.type = host::EventType::Restored;
  restored.window = user::HostWindow(w);
  Host().Inject(restored);
  desk.PumpUntilIdle();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_EQ(Rect(w), (RECT{50, 60, 152, 112}));
}

// A frame that starts the system move from its button-down, as the styled caption does.
class HandedOverDrag : public WindowManager {
 protected:
  void SetUp() override {
    WindowManager::SetUp();
    Log().react = [](HWND hwnd, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
      if (msg != WM_LBUTTONDOWN) return false;
      SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
      return true;
    };
    Host().SetTakesMoves(true);
    w = Top(100, 100, 102, 52);
    desk.PumpUntilIdle();
  }
  void Mouse(host::EventType type, int sx, int sy) { Host().InjectMouse(type, sx, sy); }
  HWND w = 0;
};

TEST_F(HandedOverDrag, TheWindowGoesWhereTheWindowManagerPutsItAndSeesTheRelease) {
  Mouse(host::EventType::MouseDown, 111, 111);
  Mouse(host::EventType::MouseMove, 113, 111);  // jitter: still the program's
  Mouse(host::EventType::MouseMove, 131, 141);  // now the window manager's
  int steps = 0;
  desk.SetIdleHook([&] {
    if (++steps == 1) {
      EXPECT_EQ(Host().MovingWindow(), user::HostWindow(w));
      EXPECT_EQ(Host().GrabbingWindow(), 0u) << "the program let go of the pointer";
      // The pointer goes up by 106: the window manager stops the window's top at 0.
      Mouse(host::EventType::MouseMove, 161, 5);
      Mouse(host::EventType::MouseUp, 161, 5);
    }
  });
  desk.PumpUntilIdle();
  EXPECT_EQ(Host().MovingWindow(), 0u);
  // The grip is kept from the press: 9 and 11 from the corner the jitter had moved.
  EXPECT_EQ(Rect(w), (RECT{152, 0, 254, 52})) << "where the window manager put it";
  auto ups = Log().Of(WM_LBUTTONUP, w);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].pt(), (POINT{8, 4})) << "the release, in the window's final place";
}

// The pointer must go 3 pixels along either axis before the window manager gets the move:
// short of that the loop moves the window itself, as before; at it, in any direction, the
// move is handed over.
TEST_F(HandedOverDrag, AClickOrAJitterIsNoMove) {
  struct Case {
    int dx, dy;
    bool handedOver;
  } cases[] = {{0, 0, false},  {2, -2, false}, {-2, 1, false}, {2, 2, false},
               {3, 0, true},   {-3, 0, true},  {0, 3, true},   {0, -3, true},
               {2, 3, true},   {-3, -2, true}, {4, 0, true}};
  for (const Case& c : cases) {
    Log().Clear();
    Mouse(host::EventType::MouseDown, 111, 111);
    Mouse(host::EventType::MouseMove, 111 + c.dx, 111 + c.dy);
    bool moving = false;
    desk.SetIdleHook([&] {
      if (moving) return;
      moving = true;
      EXPECT_EQ(Host().MovingWindow(), c.handedOver ? user::HostWindow(w) : 0u)
          << c.dx << "," << c.dy;
      Mouse(host::EventType::MouseUp, 111 + c.dx, 111 + c.dy);
    });
    desk.PumpUntilIdle();
    desk.SetIdleHook(nullptr);
    EXPECT_TRUE(moving);
    EXPECT_EQ(Host().MovingWindow(), 0u) << c.dx << "," << c.dy;
    // Moved by the loop itself or by the window manager, the window follows the pointer.
    EXPECT_EQ(Rect(w), (RECT{static_cast<int16_t>(100 + c.dx), static_cast<int16_t>(100 + c.dy),
                             static_cast<int16_t>(202 + c.dx), static_cast<int16_t>(152 + c.dy)}))
        << c.dx << "," << c.dy;
    EXPECT_EQ(Log().Of(WM_LBUTTONUP, w).size(), 1u);
    MoveWindow(w, 100, 100, 102, 52, FALSE);
  }
}

// Input that came in one burst: the motion and the release are queued before the drag
// has begun, and the button is up by the time the move would go to the window manager.
// The window goes the whole distance all the same, moved by the program.
TEST_F(HandedOverDrag, ABurstDragWhoseButtonIsUpMovesTheWholeDistance) {
  Host().SetInputInOneBurst(true);
  struct Case {
    const char* what;
    std::vector<POINT> motions;  // from the press, in order
    POINT moved;
  } cases[] = {
      {"two motions", {{50, 30}, {100, 50}}, {100, 50}},
      {"one motion", {{100, 50}}, {100, 50}},
      {"one motion of the least distance", {{3, 0}}, {3, 0}},
      {"a jitter", {{2, -2}}, {2, -2}},
      {"a click", {}, {0, 0}},
  };
  for (const Case& c : cases) {
    Log().Clear();
    Mouse(host::EventType::MouseDown, 111, 111);
    for (POINT d : c.motions) Mouse(host::EventType::MouseMove, 111 + d.x, 111 + d.y);
    const POINT last = c.motions.empty() ? POINT{0, 0} : c.motions.back();
    Mouse(host::EventType::MouseUp, 111 + last.x, 111 + last.y);
    desk.PumpUntilIdle();
    EXPECT_EQ(Host().MovingWindow(), 0u) << c.what;
    EXPECT_EQ(Rect(w), (RECT{static_cast<int16_t>(100 + c.moved.x), static_cast<int16_t>(100 + c.moved.y),
                             static_cast<int16_t>(202 + c.moved.x), static_cast<int16_t>(152 + c.moved.y)}))
        << c.what;
    auto ups = Log().Of(WM_LBUTTONUP, w);
    ASSERT_EQ(ups.size(), 1u) << c.what;
    EXPECT_EQ(ups[0].pt(), (POINT{10, 10})) << c.what << ": the release, where the grip is";
    MoveWindow(w, 100, 100, 102, 52, FALSE);
  }
}

// The button goes up just after the move was handed over, before a slow window manager
// has taken it: it moves nothing, and the program moves the window the whole way.
TEST_F(HandedOverDrag, AMoveTheWindowManagerTookTooLateIsTheProgramsOwn) {
  Host().SetTakesMovesLate(true);
  Mouse(host::EventType::MouseDown, 111, 111);
  Mouse(host::EventType::MouseMove, 131, 141);
  int steps = 0;
  desk.SetIdleHook([&] {
    if (++steps == 1) Mouse(host::EventType::MouseUp, 151, 161);
  });
  desk.PumpUntilIdle();
  EXPECT_EQ(Host().MovingWindow(), 0u);
  EXPECT_EQ(Rect(w), (RECT{140, 150, 242, 202}));
  auto ups = Log().Of(WM_LBUTTONUP, w);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].pt(), (POINT{10, 10}));
}

// A late window manager that does take the move: the window is where it put it, and
// nothing is added to that.
TEST_F(HandedOverDrag, AMoveTheWindowManagerTookLateIsItsOwn) {
  Host().SetTakesMovesLate(true);
  Mouse(host::EventType::MouseDown, 111, 111);
  Mouse(host::EventType::MouseMove, 131, 141);
  int steps = 0;
  desk.SetIdleHook([&] {
    if (++steps == 1) {
      Mouse(host::EventType::MouseMove, 141, 141);  // taken here, gripped at 31, 41
      Mouse(host::EventType::MouseMove, 241, 161);
      Mouse(host::EventType::MouseUp, 241, 161);
    }
  });
  desk.PumpUntilIdle();
  EXPECT_EQ(Rect(w), (RECT{210, 120, 312, 172}));
}

// Another program takes the input during a caption drag the program moves itself: the
// drag ends there, with the window where it had got to.
TEST_F(WindowManager, ACaptionDragEndsWhenAnotherProgramTakesTheInput) {
  HWND w = Top(100, 100, 102, 52);
  desk.PumpUntilIdle();
  Log().react = [](HWND hwnd, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
    if (msg != WM_LBUTTONDOWN) return false;
    SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
    return true;
  };
  const struct {
    const char* what;
    bool focus;
  } cases[] = {{"the focus", true}, {"the pointer", false}};
  for (const auto& c : cases) {
    desk.Focus(w);
    desk.PumpUntilIdle();
    Log().Clear();
    Host().InjectMouse(host::EventType::MouseDown, 111, 111);
    Host().InjectMouse(host::EventType::MouseMove, 141, 131);  // no window manager takes it
    int steps = 0;
    desk.SetIdleHook([&] {
      if (++steps != 1) return;
      if (c.focus) {
        Host().InjectFocus(0);
      } else {
        Host().InjectInputTaken();
      }
    });
    desk.PumpUntilIdle();
    desk.SetIdleHook(nullptr);
    EXPECT_EQ(Rect(w), (RECT{130, 120, 232, 172})) << c.what;
    EXPECT_EQ(Host().GrabbingWindow(), 0u) << c.what;
    // The pointer goes on moving, no longer ours: the window stays.
    Host().InjectMouse(host::EventType::MouseMove, 200, 200);
    desk.PumpUntilIdle();
    EXPECT_EQ(Rect(w), (RECT{130, 120, 232, 172})) << c.what;
    Host().InjectMouse(host::EventType::MouseUp, 200, 200);
    desk.PumpUntilIdle();
    MoveWindow(w, 100, 100, 102, 52, FALSE);
  }
}

// The window manager's own grab, for the move it was handed, takes nothing from it: the
// move goes on to the release.
TEST_F(HandedOverDrag, TheWindowManagersGrabForTheMoveEndsNothing) {
  Mouse(host::EventType::MouseDown, 111, 111);
  Mouse(host::EventType::MouseMove, 131, 141);
  int steps = 0;
  desk.SetIdleHook([&] {
    if (++steps != 1) return;
    ASSERT_EQ(Host().MovingWindow(), user::HostWindow(w));
    Host().InjectInputTaken();
    Mouse(host::EventType::MouseMove, 151, 161);
    Mouse(host::EventType::MouseUp, 151, 161);
  });
  desk.PumpUntilIdle();
  EXPECT_EQ(Rect(w), (RECT{140, 150, 242, 202}));
  EXPECT_EQ(Log().Of(WM_LBUTTONUP, w).size(), 1u);
}

// A button held still when the move would go over: the window manager takes it, in a
// burst or not.
TEST_F(HandedOverDrag, ABurstWithTheButtonStillDownIsTheWindowManagersMove) {
  Host().SetInputInOneBurst(true);
  Mouse(host::EventType::MouseDown, 111, 111);
  Mouse(host::EventType::MouseMove, 131, 141);
  int steps = 0;
  desk.SetIdleHook([&] {
    if (++steps == 1) {
      EXPECT_EQ(Host().MovingWindow(), user::HostWindow(w));
      Mouse(host::EventType::MouseMove, 151, 161);
      Mouse(host::EventType::MouseUp, 151, 161);
    }
  });
  desk.PumpUntilIdle();
  EXPECT_EQ(Rect(w), (RECT{140, 150, 242, 202}));
  EXPECT_EQ(Log().Of(WM_LBUTTONUP, w).size(), 1u);
}

TEST_F(WindowManager, ARefusedMinimiseLeavesANormalWindowThatAnswers) {
  Host().SetMinimizeAnswer(host::HeadlessHost::MinimizeAnswer::Never);
  HWND w = Top(10, 10, 102, 52);
  desk.PumpUntilIdle();
  Log().Clear();
  ShowWindow(w, SW_MINIMIZE);
  // The very next click is the window's: nothing waits for an answer that never comes.
  desk.Click(w, 5, 5);
  EXPECT_FALSE(IsIconic(w));
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN, w).size(), 1u);
  EXPECT_EQ(Host().Window(user::HostWindow(w))->state, host::ShowState::Normal);
  EXPECT_TRUE(Log().Of(WM_SIZE, w).empty()) << "it never was minimised";
}

// A window manager that answers a minimise in its own time: until it has, the window is
// shown, not iconic, and takes clicks; its answer minimises it.
TEST_F(WindowManager, AMinimiseAwaitingItsAnswerLeavesTheWindowWorking) {
  Host().SetMinimizeAnswer(host::HeadlessHost::MinimizeAnswer::Later);
  HWND w = Top(10, 10, 102, 52);
  desk.PumpUntilIdle();
  Log().Clear();
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_FALSE(IsIconic(w)) << "asked, not answered";
  desk.Click(w, 5, 5);
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN, w).size(), 1u);
  Host().AnswerMinimize();
  desk.PumpUntilIdle();
  EXPECT_TRUE(IsIconic(w));
  auto sizes = Log().Of(WM_SIZE, w);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(Host().Window(user::HostWindow(w))->state, host::ShowState::Minimized);
  Log().Clear();
  desk.Click(w, 5, 5);
  EXPECT_TRUE(Log().Of(WM_LBUTTONDOWN, w).empty()) << "an icon's clicks are the desktop's";
}

TEST_F(WindowManager, TheBoxesOfATopmostWindowAreTopmostAndStackAboveIt) {
  HWND owner = Top(0, 0, 200, 100);
  HWND other = Top(50, 50, 100, 100, WS_POPUP | WS_VISIBLE | WS_BORDER, "Other");
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  HWND box = CreateWindow("Plain", "Box", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 80, 40,
                          owner, 0, 1, nullptr);
  desk.PumpUntilIdle();
  const auto* hostBox = desk.HostState(box);
  EXPECT_TRUE(hostBox->params.topmost);
  EXPECT_EQ(hostBox->params.owner, user::HostWindow(owner));
  auto order = Host().Windows();
  auto at = [&](HWND h) {
    return std::find(order.begin(), order.end(), user::HostWindow(h)) - order.begin();
  };
  EXPECT_LT(at(box), at(owner));
  EXPECT_LT(at(owner), at(other));

  // They leave the band together, and come back together.
  SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_FALSE(desk.HostState(box)->params.topmost);
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_TRUE(desk.HostState(box)->params.topmost);
  EXPECT_FALSE(desk.HostState(other)->params.topmost) << "a window it does not own stays";
}

TEST_F(WindowManager, TheBoxOfANormalWindowIsNotTopmost) {
  HWND owner = Top(0, 0, 200, 100);
  HWND box = CreateWindow("Plain", "Box", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 80, 40,
                          owner, 0, 1, nullptr);
  EXPECT_FALSE(desk.HostState(box)->params.topmost);
  EXPECT_EQ(desk.HostState(box)->params.owner, user::HostWindow(owner));
}

}  // namespace
}  // namespace usertest
