// Modal dialogs from the module's templates, ended from the keyboard.
#include <memory>
#include <vector>

#include "tests/owl/owl_fixture.h"

using namespace win;
using owltest::TRecorder;

namespace {

class TCountingDialog : public TDialog {
 public:
  TCountingDialog(TWindow* parent, const char* res) : TDialog(parent, res) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    ++Setups;
    // Shows that the handle is already bound when SetupWindow runs, so an override may use it.
    BoundInSetup = HWindow != 0;
  }
  bool CanClose() override {
    ++CanCloseCalls;
    return AllowOk;
  }
  int Setups = 0;
  int CanCloseCalls = 0;
  bool BoundInSetup = false;
  bool AllowOk = true;
};

class DialogTest : public owltest::DesktopTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create());
    desk.PumpUntilIdle();
  }
  // Presses the keys, one a time the loop goes idle; then fails the test if the dialog is
  // still open.
  void PressWhenIdle(std::vector<WPARAM> keys) {
    // Shared because the hook outlives this call and, being a const lambda, could not erase from a
    // vector it captured by value.
    auto pending = std::make_shared<std::vector<WPARAM>>(std::move(keys));
    desk.SetIdleHook([this, pending] {
      // With Enter and Escape queued, idle calls one and two press them and a third lands here,
      // because the dialog should have ended by then.
      if (pending->empty()) {
        ADD_FAILURE() << "the dialog did not end";
        for (HWND w : user::TopLevelWindows()) {
          // Forces Execute to return so a failing test does not hang; -7 matches no expected
          // result. The parent is not a dialog and is left alone.
          if (w != parent.HWindow) EndDialog(w, -7);
        }
        return;
      }
      WPARAM vk = pending->front();
      pending->erase(pending->begin());
      desk.Host().InjectKey(host::EventType::KeyDown, vk);
      desk.Host().InjectKey(host::EventType::KeyUp, vk);
    });
  }
  TRecorder parent;
};

TEST_F(DialogTest, EnterEndsWithOkAndEscapeWithCancel) {
  const struct {
    std::vector<WPARAM> keys;
    int result;
  } cases[] = {{{VK_RETURN}, IDOK}, {{VK_ESCAPE}, IDCANCEL}};
  for (const auto& c : cases) {
    TCountingDialog dialog(&parent, "ABOUT");
    PressWhenIdle(c.keys);
    EXPECT_EQ(dialog.Execute(), c.result);
    EXPECT_EQ(dialog.Setups, 1);
    EXPECT_TRUE(dialog.BoundInSetup);
    EXPECT_EQ(dialog.HWindow, 0);
    EXPECT_EQ(user::TopLevelWindows(), (std::vector<HWND>{parent.HWindow}));
  }
  // The dialogs on the stack have left the parent's children.
  EXPECT_TRUE(parent.GetChildren().empty());
}

TEST_F(DialogTest, OkAsksCanCloseAndCancelDoesNot) {
  TCountingDialog dialog(&parent, "ABOUT");
  dialog.AllowOk = false;
  // Enter is refused and leaves the dialog open, so the loop goes idle again and Escape ends it; a
  // count of 1 then shows that Cancel did not ask.
  PressWhenIdle({VK_RETURN, VK_ESCAPE});
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.CanCloseCalls, 1);
}

TEST_F(DialogTest, AMissingTemplateGivesMinusOne) {
  TCountingDialog dialog(&parent, "NO_SUCH_DIALOG");
  desk.SetIdleHook([] { ADD_FAILURE() << "no loop expected"; });
  // Fails before any dialog window or modal loop exists, hence neither a set-up nor an idle call.
  EXPECT_EQ(dialog.Execute(), -1);
  EXPECT_EQ(dialog.Setups, 0);
  EXPECT_EQ(dialog.HWindow, 0);
}

}  // namespace
