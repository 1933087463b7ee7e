// The session ending: every top-level window is asked, and only a unanimous yes ends it.
#include <gtest/gtest.h>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

// Answers WM_QUERYENDSESSION per window from a table, so a test can mix windows that agree, refuse
// or leave the reply to DefWindowProc.
class Session : public UserTest {
 protected:
  void EndSession() {
    host::Event e;
    e.type = host::EventType::SessionEnd;
    desk.Host().Inject(e);
    desk.PumpUntilIdle();
  }
  // A window with no entry is not a refusal: its query takes the normal path. Only an entry of
  // FALSE refuses.
  std::map<HWND, LRESULT> answers;
  void SetUp() override {
    UserTest::SetUp();
    Log().react = [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      // The lookup uses count because operator[] would insert a zero entry, which would turn an
      // unlisted window into one that refuses.
      if (msg != WM_QUERYENDSESSION || !answers.count(hwnd)) return false;
      *r = answers[hwnd];
      return true;
    };
  }
};

TEST_F(Session, OneRefusalKeepsTheProgramRunning) {
  HWND yes = Top(0, 0, 10, 10, WS_POPUP, "Yes");
  HWND no = Top(0, 0, 10, 10, WS_POPUP, "No");
  answers[yes] = TRUE;
  answers[no] = FALSE;
  EndSession();
  EXPECT_FALSE(user::QuitPending());
  // The total must equal the sum for the two windows, so no other window was asked. Whether asking
  // stops at the first refusal is left open.
  EXPECT_EQ(Log().Of(WM_QUERYENDSESSION).size(), Log().Of(WM_QUERYENDSESSION, no).size() +
                                                     Log().Of(WM_QUERYENDSESSION, yes).size());
  // This passes when no WM_ENDSESSION was sent; any that was sent must say FALSE.
  for (const Seen& s : Log().Of(WM_ENDSESSION)) EXPECT_EQ(s.wParam, FALSE);
  EXPECT_TRUE(IsWindow(yes));
  EXPECT_TRUE(IsWindow(no));
}

TEST_F(Session, AgreementEndsTheSessionAndQuits) {
  HWND a = Top(0, 0, 10, 10, WS_POPUP, "A");
  HWND b = Top(0, 0, 10, 10, WS_POPUP, "B");  // DefWindowProc agrees
  answers[a] = TRUE;
  EndSession();
  EXPECT_EQ(Log().Of(WM_QUERYENDSESSION).size(), 2u);
  ASSERT_EQ(Log().Of(WM_ENDSESSION).size(), 2u);
  EXPECT_EQ(Log().Of(WM_ENDSESSION, a).at(0).wParam, TRUE);
  EXPECT_EQ(Log().Of(WM_ENDSESSION, b).at(0).wParam, TRUE);
  MSG m;
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(Session, TheWindowManagersCloseButtonPostsWmClose) {
  HWND w = Top(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, "W");
  host::Event e;
  e.type = host::EventType::CloseRequested;
  e.window = user::HostWindow(w);
  desk.Host().Inject(e);
  desk.PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_CLOSE, w).size(), 1u);
  EXPECT_FALSE(IsWindow(w)) << "DefWindowProc destroys it";
}

}  // namespace
}  // namespace usertest
