// The queue: what comes first, re-entrant SendMessage, the quit message.
#include <gtest/gtest.h>

#include <functional>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

using Queue = UserTest;

// A modal loop of the program's kind, until done() holds: it waits for input as
// GetMessage does.
void ModalLoop(const std::function<bool()>& done) {
  while (!done()) {
    MSG m;
    // A quit message ends the loop even when done() does not hold yet, so returning from here is
    // no proof that the condition was met.
    if (!GetMessage(&m, 0, 0, 0)) return;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

TEST_F(Queue, PostedMessagesComeFirstInOrderThenPaintThenTimers) {
  HWND w = Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  // The work is set up in the reverse of the expected order: timer first, then the paint, then the
  // posted messages. Handling it in the order it arose would therefore fail the test.
  SetTimer(w, 1, 10, nullptr);
  desk.Host().AdvanceClock(10);  // the timer is due
  InvalidateRect(w, nullptr, TRUE);
  PostMessage(w, WM_USER + 1, 0, 0);
  PostMessage(w, WM_USER + 2, 0, 0);
  Log().Clear();
  desk.PumpUntilIdle();
  EXPECT_EQ(Log().Sequence(w, {WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER}),
            (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER}));
}

TEST_F(Queue, ParentsPaintBeforeTheirChildren) {
  HWND top = Top(0, 0, 100, 100);
  HWND c = Child(top, 10, 10, 20, 20);
  desk.PumpUntilIdle();
  // The child is invalidated first, so painting in the order of invalidation would give c before
  // top.
  InvalidateRect(c, nullptr, TRUE);
  InvalidateRect(top, nullptr, TRUE);
  Log().Clear();
  desk.PumpUntilIdle();
  std::vector<HWND> painted;
  for (const Seen& s : Log().Of(WM_PAINT)) painted.push_back(s.hwnd);
  EXPECT_EQ(painted, (std::vector<HWND>{top, c}));
}

TEST_F(Queue, SendMessageRunsAtOnceAndReenters) {
  HWND w = Top(0, 0, 50, 50);
  std::vector<int> trace;
  // The recorder is one static object that outlives the test, while this lambda refers to a local.
  // TearDown clears react, so it is gone by the time desk is destroyed.
  Log().react = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
    if (msg != WM_USER) return false;
    trace.push_back(wParam);
    // The nested call finishes before the next line runs: 1 sends 2, which sends 3, and 3 sends
    // nothing. The positive numbers are pushed on the way in and the negative ones as the calls
    // unwind.
    if (wParam < 3) SendMessage(hwnd, WM_USER, wParam + 1, 0);
    trace.push_back(-wParam);
    *r = wParam * 10;
    return true;
  };
  // The inner calls answer 30 and 20, and the outer one must still answer its own 1 * 10.
  EXPECT_EQ(SendMessage(w, WM_USER, 1, 0), 10);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, -3, -2, -1}));
  EXPECT_EQ(SendMessage(0xABC, WM_USER, 1, 0), 0) << "no window: nothing happens";
  EXPECT_FALSE(PostMessage(0xABC, WM_USER, 1, 0));
}

TEST_F(Queue, GetMessageReturnsFalseOnQuitAfterThePostedMessages) {
  HWND w = Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  PostMessage(w, WM_USER, 7, 8);
  PostQuitMessage(3);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  EXPECT_EQ(m.wParam, 7);
  EXPECT_EQ(m.lParam, 8);
  // The false return still fills in m: the exit code given to PostQuitMessage arrives as wParam.
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3);
}

TEST_F(Queue, PeekMessageCanLeaveTheMessageQueued) {
  HWND w = Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  PostMessage(w, WM_USER, 1, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  // One message was posted and two peeks succeeded, so the first must have left it there. This
  // third peek shows that PM_REMOVE took it out.
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, AModalLoopStartedByAMessageSeesTheInputAfterIt) {
  // The first click starts a loop that waits for a second click; both were queued at once.
  HWND w = Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  bool inner = false;
  int downs = 0;
  Log().react = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg != WM_LBUTTONDOWN) return false;
    // The count goes up before the inner loop starts. The second press re-enters this lambda from
    // inside ModalLoop, sees 2 and so starts no further loop, and done() then holds.
    if (++downs == 1) {
      ModalLoop([&] { return downs >= 2; });
      inner = true;
    }
    return true;
  };
  desk.QueuePress(w, 5, 5);
  desk.QueueRelease(w, 5, 5);
  desk.QueuePress(w, 30, 30);
  desk.QueueRelease(w, 30, 30);
  desk.PumpUntilIdle();
  EXPECT_TRUE(inner);
  EXPECT_EQ(downs, 2);
}

TEST_F(Queue, WaitingWithNothingToWaitForFailsLoudly) {
  Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  MSG m;
  // No timer is set, no input is queued and no idle hook is installed, so nothing could ever end
  // this wait.
  EXPECT_THROW(GetMessage(&m, 0, 0, 0), std::runtime_error);
}

TEST_F(Queue, TheIdleHookFeedsAWaitingLoop) {
  HWND w = Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  int calls = 0;
  desk.SetIdleHook([&] {
    // Only the first call queues a press. The count checked at the end shows that one call was
    // enough to bring the loop its message.
    if (++calls == 1) desk.QueuePress(w, 1, 1);
  });
  MSG m;
  do {
    // Messages that come ahead of the press are taken and dropped here, not dispatched.
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  } while (m.message != WM_LBUTTONDOWN);
  EXPECT_EQ(m.hwnd, w);
  EXPECT_EQ(calls, 1);
}

TEST_F(Queue, WithModalFeedsTheLoopItsActionStartsOnceAndThenLetsGo) {
  HWND w = Top(0, 0, 50, 50);
  desk.Focus(w);
  int calls = 0;
  bool inLoop = false, calledInLoop = false;
  desk.WithModal(
      [&] {
        ++calls;
        // inLoop is true only while ModalLoop runs, so this records whether the hook was called
        // from the waiting loop or before it began.
        calledInLoop = inLoop;
        desk.QueueKey(VK_ESCAPE);
      },
      [&] {
        inLoop = true;
        ModalLoop([&] { return !Log().Of(WM_KEYUP, w).empty(); });
        inLoop = false;
      });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(calledInLoop);
  ASSERT_EQ(Log().Of(WM_KEYDOWN, w).size(), 1u);
  EXPECT_EQ(Log().Of(WM_KEYDOWN, w)[0].wParam, VK_ESCAPE);
  // The hook is gone: a later wait with nothing to wait for fails instead of being fed.
  MSG m;
  EXPECT_THROW(GetMessage(&m, 0, 0, 0), std::runtime_error);
  EXPECT_EQ(calls, 1);
}

TEST_F(Queue, ModalLoopsWaitingOnTimersGiveUpInsteadOfHangingATest) {
  HWND w = Top(0, 0, 50, 50);
  SetTimer(w, 1, 1000, nullptr);
  desk.PumpUntilIdle();
  // The repeating timer gives GetMessage something to wait for each time, so this loop never runs
  // dry. The exception has to come from giving up on a loop that only timers keep going.
  EXPECT_THROW(ModalLoop([] { return false; }), std::runtime_error);
}

}  // namespace
}  // namespace usertest
