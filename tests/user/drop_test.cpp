// Dropped files reach the window that accepts them under the pointer, and nothing else.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/shell/shell.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

// Gives each test a top-level window with a 170 x 60 panel at (120, 24) in it. Neither accepts
// files at first; the tests turn that on themselves.
class Drops : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    top = Top(100, 100, 302, 202);
    panel = Child(top, 120, 24, 190 - 20, 60, 1);
    // Work queued by creating the windows is done before a test begins.
    desk.PumpUntilIdle();
  }
  HWND top = 0, panel = 0;
};

// The flag belongs to the top-level host window and sums up the windows inside it: it holds while
// at least one of them accepts.
TEST_F(Drops, TheHostTakesDropsWhileAnyWindowAccepts) {
  EXPECT_FALSE(desk.HostState(top)->acceptsDrops);
  DragAcceptFiles(panel, TRUE);
  EXPECT_TRUE(desk.HostState(top)->acceptsDrops);
  DragAcceptFiles(panel, TRUE);
  DragAcceptFiles(top, TRUE);
  // Accepting is a switch, not a count: this one FALSE undoes both TRUE calls on the panel. If
  // they were counted, the panel would still accept after the top window stops, and the flag would
  // stay set.
  DragAcceptFiles(panel, FALSE);
  EXPECT_TRUE(desk.HostState(top)->acceptsDrops);
  DragAcceptFiles(top, FALSE);
  EXPECT_FALSE(desk.HostState(top)->acceptsDrops);
  DragAcceptFiles(panel, TRUE);
  DestroyWindow(panel);
  EXPECT_FALSE(desk.HostState(top)->acceptsDrops) << "the accepting child went away";
}

TEST_F(Drops, ADropOnTheAcceptingChildPostsWmDropFiles) {
  DragAcceptFiles(panel, TRUE);
  ASSERT_TRUE(desk.Drop(panel, 7, 9, {"/apps/edit.exe", "/apps/calc.exe"}));
  auto drops = Log().Of(WM_DROPFILES);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].hwnd, panel);
  // The message carries the drop handle in wParam, and whoever receives it ends it with
  // DragFinish.
  HDROP h = drops[0].wParam;
  // Index 0xFFFF asks for the number of files instead of a path.
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 2u);
  char buf[140];
  // The result counts the characters without the terminating NUL: 6 for "/apps/" and 8 for
  // "calc.exe".
  EXPECT_EQ(DragQueryFile(h, 1, buf, sizeof buf), 14u);
  EXPECT_STREQ(buf, "/apps/calc.exe");
  DragFinish(h);
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 0u) << "the handle is gone";
}

TEST_F(Drops, ADropElsewhereIsIgnored) {
  DragAcceptFiles(panel, TRUE);
  EXPECT_TRUE(desk.Drop(top, 5, 5, {"/apps/edit.exe"})) << "the host window takes it";
  EXPECT_TRUE(Log().Of(WM_DROPFILES).empty()) << "but the parent does not accept files";
  // A window hidden over the point does not take it either.
  ShowWindow(panel, SW_HIDE);
  // The panel starts at (120, 24), so this point would be (5, 6) inside it if it were shown.
  desk.Drop(top, 125, 30, {"/apps/edit.exe"});
  EXPECT_TRUE(Log().Of(WM_DROPFILES).empty());
}

// The search climbs from the window under the pointer to the first one that accepts, and the
// message is addressed to that one, not to the child that was hit.
TEST_F(Drops, AChildWithoutTheStyleHandsTheDropToItsAcceptingParent) {
  HWND inner = Child(panel, 0, 0, 20, 20, 2);
  DragAcceptFiles(panel, TRUE);
  desk.Drop(inner, 3, 4, {"/x"});
  auto drops = Log().Of(WM_DROPFILES);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].hwnd, panel);
  DragFinish(drops[0].wParam);
}

// What the drag source hears while it passes over the window, before any drop: only the
// window that takes files says yes.
TEST_F(Drops, ADragIsTakenOnlyOverAWindowThatAcceptsFiles) {
  HWND inner = Child(panel, 0, 0, 20, 20, 2);
  // Covers the point (15, 155) of the last case, which would be taken if this window were visible.
  HWND hidden = Child(top, 10, 150, 40, 20, 3);
  DragAcceptFiles(panel, TRUE);
  DragAcceptFiles(hidden, TRUE);
  ShowWindow(hidden, SW_HIDE);
  desk.PumpUntilIdle();
  struct Case {
    HWND over;
    // In client coordinates of the window named in the case; the loop turns them into screen
    // coordinates, which the host asks with.
    int x, y;
    bool taken;
  } cases[] = {
      {panel, 7, 9, true},
      {inner, 3, 3, true},      // a child of the accepting window hands it up
      {panel, 169, 59, true},   // the panel's last pixel
      {panel, 170, 30, false},  // just right of it
      {top, 5, 5, false},       // the top-level window itself takes none
      {top, 15, 155, false},    // a hidden accepting window is no target
  };
  for (const Case& c : cases) {
    const POINT p = desk.ToScreen(c.over, c.x, c.y);
    EXPECT_EQ(desk.Host().DragWouldBeTaken(p.x, p.y), c.taken) << c.x << "," << c.y;
  }
  DragAcceptFiles(panel, FALSE);
  const POINT p = desk.ToScreen(panel, 7, 9);
  EXPECT_FALSE(desk.Host().DragWouldBeTaken(p.x, p.y)) << "no longer accepting";
}

// One call with a buffer of the given size: the length it returns and the text it leaves.
struct CutCase {
  UINT size;
  UINT returned;
  const char* text;
};

// A buffer of n bytes holds at most n - 1 characters and the NUL. The 14-character path fits whole
// in 15 bytes; 14 bytes cut it to 13 characters, and 1 byte leaves the empty string.
TEST_F(Drops, DragQueryFileCutsThePathToTheBuffer) {
  DragAcceptFiles(panel, TRUE);
  desk.Drop(panel, 1, 1, {"/apps/edit.exe"});
  HDROP h = Log().Of(WM_DROPFILES).at(0).wParam;
  EXPECT_EQ(DragQueryFile(h, 0, nullptr, 0), 14u) << "no buffer: the length";
  const CutCase cases[] = {{140, 14, "/apps/edit.exe"}, {15, 14, "/apps/edit.exe"},
                           {14, 13, "/apps/edit.ex"},   {2, 1, "/"},
                           {1, 0, ""}};
  for (const CutCase& c : cases) {
    char buf[160];
    // The filler makes a stray write visible at buf[c.size]. The array is larger than the largest
    // size tried, 140, so that index stays inside it.
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(DragQueryFile(h, 0, buf, c.size), c.returned) << c.size;
    EXPECT_STREQ(buf, c.text) << c.size;
    EXPECT_EQ(buf[c.size], 'X') << "nothing written past the buffer, size " << c.size;
  }
  char buf[4] = "abc";
  // A real buffer of size 0 differs from a null one: the answer is 0, not the length, and not even
  // a NUL is written.
  EXPECT_EQ(DragQueryFile(h, 0, buf, 0), 0u);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(DragQueryFile(h, 1, buf, 4), 0u) << "no such index";
  DragFinish(h);
}

}  // namespace
}  // namespace usertest
