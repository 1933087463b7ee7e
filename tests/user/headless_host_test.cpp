// The headless host routes input as a display would and keeps what it was shown.
#include <gtest/gtest.h>

#include "platform/host/headless/headless_host.h"

namespace {

using host::EventType;
using host::HeadlessHost;

// Tests the headless host by itself, without the window code above it. It keeps its windows in a
// stacking order with a topmost band, sends mouse events to the window under the point or to the
// one holding the grab, and queues them until they are polled. Presented pixels are kept for each
// window, and its clock moves only through waiting, so the tests need no display and no real time.
// This helper builds the parameters for a window at a given place.
host::WindowParams At(int x, int y, int w, int h, bool topmost = false) {
  host::WindowParams p;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  p.topmost = topmost;
  return p;
}

TEST(HeadlessHost, MouseEventsGoToTheTopmostShownWindowOrTheGrab) {
  HeadlessHost h(640, 480);
  host::WindowId below = h.CreateWindow(At(0, 0, 100, 100));
  host::WindowId pinned = h.CreateWindow(At(50, 50, 100, 100, true));
  host::WindowId above = h.CreateWindow(At(60, 60, 100, 100));
  for (host::WindowId id : {below, pinned, above}) h.SetShowState(id, host::ShowState::Normal);
  // The point (70, 70) lies in all three windows, so only the stacking order decides.
  EXPECT_EQ(h.TopWindowAt(70, 70), pinned) << "the topmost band stays above newer windows";
  // The pinned window ends at 150 and the newest one at 160, so here the topmost band has no say.
  EXPECT_EQ(h.TopWindowAt(155, 155), above);
  EXPECT_EQ(h.TopWindowAt(10, 10), below);
  h.SetShowState(pinned, host::ShowState::Minimized);
  EXPECT_EQ(h.TopWindowAt(70, 70), above) << "an icon takes no clicks";
  // Out of the topmost band and restored, the pinned window no longer outranks the others, so
  // raising the oldest one puts it above both.
  h.SetTopmost(pinned, false);
  h.SetShowState(pinned, host::ShowState::Normal);
  h.Raise(below);
  EXPECT_EQ(h.TopWindowAt(70, 70), below);

  EXPECT_TRUE(h.InjectMouse(EventType::MouseDown, 70, 75));
  host::Event e;
  ASSERT_TRUE(h.PollEvent(&e));  // FocusLost/FocusGained from Raise come first
  while (e.type != EventType::MouseDown) ASSERT_TRUE(h.PollEvent(&e));
  EXPECT_EQ(e.window, below);
  EXPECT_EQ(e.x, 70);
  EXPECT_EQ(e.y, 75);
  // With the grab the point may lie outside every window. It is still given relative to the
  // grabbing window at (60, 60), so (600, 400) arrives as (540, 340), beyond its 100 x 100.
  h.GrabMouse(above, true);
  EXPECT_TRUE(h.InjectMouse(EventType::MouseUp, 600, 400));
  ASSERT_TRUE(h.PollEvent(&e));
  EXPECT_EQ(e.window, above);
  EXPECT_EQ(e.x, 540);
  EXPECT_EQ(e.y, 340);
  h.GrabMouse(above, false);
  EXPECT_FALSE(h.InjectMouse(EventType::MouseMove, 600, 400)) << "no window there";
}

TEST(HeadlessHost, ThePointerStateIsThatOfTheEventsHandedOut) {
  HeadlessHost h;
  host::WindowId w = h.CreateWindow(At(0, 0, 10, 10));
  h.SetShowState(w, host::ShowState::Normal);
  h.InjectMouse(EventType::MouseDown, 3, 4);
  int x = -1, y = -1;
  // Starts as true so that the false expected below must have been written by GetMouse.
  bool down = true;
  h.GetMouse(&x, &y, &down);
  EXPECT_FALSE(down) << "not yet delivered";
  host::Event e;
  ASSERT_TRUE(h.PollEvent(&e));
  h.GetMouse(&x, &y, &down);
  EXPECT_TRUE(down);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

TEST(HeadlessHost, PresentCopiesOnlyTheDirtyPart) {
  HeadlessHost h;
  host::WindowId w = h.CreateWindow(At(0, 0, 4, 2));
  gdi::Surface s(4, 2, 0x112233);
  h.Present(w, s, gdi::Region(win::RECT{0, 0, 4, 2}));
  s.At(0, 0) = 0xFF0000;
  s.At(3, 1) = 0x00FF00;
  // Both pixels have changed in the surface, but the region holds just (3, 1), as right and bottom
  // are exclusive. The change at (0, 0) must therefore not show yet.
  h.Present(w, s, gdi::Region(win::RECT{3, 1, 4, 2}));
  const auto* state = h.Window(w);
  EXPECT_EQ(state->shown.At(0, 0), 0x112233u) << "outside the dirty part";
  EXPECT_EQ(state->shown.At(3, 1), 0x00FF00u);
  EXPECT_EQ(state->presents, 2);
}

TEST(HeadlessHost, WaitingAdvancesTheFakeClockOrFailsWithoutATimeout) {
  HeadlessHost h;
  const uint32_t start = h.NowMs();
  host::Event e;
  EXPECT_FALSE(h.WaitEvent(&e, 250));
  EXPECT_EQ(h.NowMs() - start, 250u);
  // A timeout of -1 means to wait without end. With an empty queue nothing could ever arrive, so
  // the host throws instead of hanging the test.
  EXPECT_THROW(h.WaitEvent(&e, -1), std::runtime_error);
  // The wake is queued as an event of its own, so the same endless wait now returns at once.
  h.Wake();
  ASSERT_TRUE(h.WaitEvent(&e, -1));
  EXPECT_EQ(e.type, EventType::Wake);
}

}  // namespace
