// Buttons and check boxes: creation under their class, check state, notifications to the
// parent, and subclassing of a control class that is not the framework's.
#include <string>
#include <vector>

#include "platform/owl/window_binding.h"
#include "tests/owl/owl_fixture.h"

using namespace win;
using owltest::TRecorder;

namespace {

class ControlsTest : public owltest::DesktopTest {
 protected:
  void SetUp() override {
    owltest::RegisterPlainCheckClass();
    ASSERT_TRUE(parent.Create());
    desk.PumpUntilIdle();
    parent.Events.clear();
  }
  TRecorder parent;
};

// A check box created under the plain class, which listens to BM_SETCHECK itself and
// leaves the work to the class.
class TPlainCheck : public TCheckBox {
 public:
  TPlainCheck(TWindow* parent, int id)
      : TCheckBox(parent, id, "plain", 10, 10, 80, 20) {}
  const char* GetClassName() override { return owltest::kPlainCheckClass; }
  LRESULT EvSetCheck(WPARAM w, LPARAM) {
    Seen.push_back(static_cast<int>(w));
    return DefaultProcessing();
  }
  std::vector<int> Seen;
  DECLARE_RESPONSE_TABLE(TPlainCheck);
};
DEFINE_RESPONSE_TABLE(TPlainCheck, TCheckBox, ev::Message(BM_SETCHECK, &TPlainCheck::EvSetCheck));

TEST_F(ControlsTest, DefaultStylesReachTheControlWindows) {
  struct Case {
    TWindow* control;
    LONG style;
  };
  auto* push = new TButton(&parent, 10, "Push", 0, 0, 40, 20);
  auto* def = new TButton(&parent, 11, "Default", 0, 30, 40, 20, true);
  auto* box = new TCheckBox(&parent, 12, "Box", 0, 60, 80, 20);
  const Case cases[] = {
      {push, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON},
      {def, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {box, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
  };
  for (const Case& c : cases) {
    ASSERT_NE(parent.MakeWindow(c.control), nullptr) << c.control->Title;
    EXPECT_EQ(GetWindowLong(c.control->HWindow, GWL_STYLE) & 0xFFFF00FF, c.style)
        << c.control->Title;
    EXPECT_EQ(GetDlgCtrlID(c.control->HWindow), c.control->Attr.Id);
    EXPECT_EQ(owl::WindowOf(c.control->HWindow), c.control);
  }
}

TEST_F(ControlsTest, CheckStateThroughAButtonClassControl) {
  auto* box = new TCheckBox(&parent, 301, "Always", 5, 5, 115, 20);
  box->SetCheck(BF_CHECKED);  // before the window exists: kept
  ASSERT_NE(parent.MakeWindow(box), nullptr);
  EXPECT_EQ(SendMessage(box->HWindow, BM_GETCHECK, 0, 0), BF_CHECKED);
  box->SetCheck(BF_UNCHECKED);
  EXPECT_EQ(parent.HandleMessage(WM_NULL), 0);
  EXPECT_EQ(box->HandleMessage(BM_GETCHECK), BF_UNCHECKED);

  // A click toggles the box by itself and then tells the parent.
  desk.Click(box->HWindow, 8, 10);
  EXPECT_EQ(box->HandleMessage(win::BM_GETCHECK), BF_CHECKED);
  EXPECT_EQ(parent.Events, (std::vector<std::string>{"Notify 0"}));
}

TEST_F(ControlsTest, AClassOfItsOwnIsUsedAndItsProcedureDoesTheDefaultProcessing) {
  auto* box = new TPlainCheck(&parent, 301);
  ASSERT_NE(parent.MakeWindow(box), nullptr);
  box->SetCheck(BF_CHECKED);
  EXPECT_EQ(box->Seen, (std::vector<int>{1}));
  EXPECT_EQ(box->HandleMessage(win::BM_GETCHECK), BF_CHECKED);  // the class stored what the object passed on

  desk.Click(box->HWindow, 5, 5);
  EXPECT_EQ(box->HandleMessage(win::BM_GETCHECK), BF_UNCHECKED);
  EXPECT_EQ(parent.Events, (std::vector<std::string>{"Notify 0"}));

  // The class's procedure sees the window's end; the object forgets the handle.
  HWND h = box->HWindow;
  parent.Destroy();
  EXPECT_EQ(box->HWindow, 0);
  EXPECT_EQ(owl::WindowOf(h), nullptr);
}

TEST_F(ControlsTest, ButtonNotificationsReachTheParentsTable) {
  // 139 has a command entry and no notification entry: a click acts as the command, a
  // double click does not.
  auto* about = parent.MakeWindow(new TButton(&parent, 139, "About", 0, 0, 40, 20));
  ASSERT_NE(about, nullptr);
  const struct {
    UINT id, code;
    std::vector<std::string> events;
  } cases[] = {
      {139, BN_CLICKED, {"CmAbout"}},
      {139, BN_DOUBLECLICKED, {}},
      {301, BN_CLICKED, {"Notify 0"}},
      {301, BN_DOUBLECLICKED, {"Notify 5"}},
  };
  for (const auto& c : cases) {
    parent.Events.clear();
    SendMessage(parent.HWindow, WM_COMMAND, c.id, MAKELPARAM(about->HWindow, c.code));
    EXPECT_EQ(parent.Events, c.events) << c.id << " code " << c.code;
  }
  parent.Events.clear();
  desk.Click(about->HWindow, 10, 10);
  EXPECT_EQ(parent.Events, (std::vector<std::string>{"CmAbout"}));
}

}  // namespace
