#include <gtest/gtest.h>

#include "platform/kernel/resources.h"
#include "tests/controls/controls_fixture.h"

using namespace win;
using ctltest::ControlsTest;
using ctltest::SendText;

namespace {

// A small form: a labelled edit and list, then a group of three push buttons.
res::DialogTemplate FormTemplate() {
  res::DialogTemplate t;
  t.caption = "Form";
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.x = 10, t.y = 10, t.cx = 200, t.cy = 100;
  const LONG child = WS_CHILD | WS_VISIBLE;
  t.items = {
      {"STATIC", "&Name:", -1, 4, 4, 40, 9, child | SS_LEFT},
      {"EDIT", "start", 101, 4, 14, 90, 12, child | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL},
      {"STATIC", "&Items:", -1, 4, 30, 40, 9, child | SS_LEFT | WS_GROUP},
      {"LISTBOX", "", 102, 4, 40, 90, 40, child | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY},
      {"BUTTON", "OK", IDOK, 140, 4, 50, 14, child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
      {"BUTTON", "Cancel", IDCANCEL, 140, 22, 50, 14, child | BS_PUSHBUTTON | WS_TABSTOP},
      {"BUTTON", "&Help", 103, 140, 40, 50, 14, child | BS_PUSHBUTTON | WS_TABSTOP},
  };
  return t;
}

std::vector<WPARAM> g_commands;

LRESULT FormProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) g_commands.push_back(wParam);
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

class DialogKeys : public ControlsTest {
 protected:
  DialogKeys() {
    g_commands.clear();
    static const res::DialogTemplate t = FormTemplate();
    dlg = user::CreateDialogFromTemplate(t, kProgramInstance, owner, FormProc, 0, user::DialogOptions{});
    ShowWindow(dlg, SW_SHOW);
    desk.Focus(dlg);
    for (const char* s : {"apple", "banana", "cherry"}) SendText(GetDlgItem(dlg, 102), LB_ADDSTRING, 0, s);
    Pump();
  }
  // The loop of a program with a modeless dialog: its keys go through IsDialogMessage.
  void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
      if (!IsDialogMessage(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
    desk.PumpUntilIdle();
  }
  void Key(int vk, bool alt = false) {
    if (alt) desk.Host().InjectKey(host::EventType::KeyDown, VK_MENU);
    desk.QueueKey(vk);
    if (alt) desk.Host().InjectKey(host::EventType::KeyUp, VK_MENU);
    Pump();
  }
  int FocusId() { return GetDlgCtrlID(GetFocus()); }
  std::pair<int, int> EditSel() {
    DWORD r = static_cast<DWORD>(SendMessage(GetDlgItem(dlg, 101), EM_GETSEL, 0, 0));
    return {LOWORD(r), HIWORD(r)};
  }
  HWND dlg = 0;
};

TEST_F(DialogKeys, TabGoesRoundTheStopsAndArrowsRoundTheGroup) {
  ASSERT_EQ(FocusId(), 101);
  const struct {
    int vk;
    bool shift;
    int focus;
  } steps[] = {
      {VK_TAB, false, 102}, {VK_TAB, false, IDOK},
      {VK_RIGHT, false, IDCANCEL}, {VK_DOWN, false, 103},
      {VK_DOWN, false, IDOK},      // round within the buttons' group
      {VK_UP, false, 103},
      {VK_TAB, false, 101},        // Tab leaves the group: round to the edit
      {VK_TAB, true, 103},         // Shift+Tab back
  };
  for (const auto& s : steps) {
    if (s.shift) desk.Host().InjectKey(host::EventType::KeyDown, VK_SHIFT);
    Key(s.vk);
    if (s.shift) desk.Host().InjectKey(host::EventType::KeyUp, VK_SHIFT);
    Pump();
    EXPECT_EQ(FocusId(), s.focus) << "key " << s.vk;
  }
  // The push button with the focus is the one Enter presses.
  Key(VK_RETURN);
  EXPECT_EQ(g_commands, std::vector<WPARAM>{103});
}

TEST_F(DialogKeys, TheFocusKeepsTheKeysItAsksFor) {
  // Letters and arrows in the edit are the edit's, not access keys or focus moves.
  Key(VK_END);
  desk.Host().InjectText("hi");
  Pump();
  Key(VK_LEFT);
  EXPECT_EQ(ctltest::Text(GetDlgItem(dlg, 101)), "starthi");
  EXPECT_EQ(FocusId(), 101);
  EXPECT_EQ(EditSel(), std::make_pair(6, 6));
  // In the list the arrows move the selection.
  Key(VK_TAB);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(FocusId(), 102);
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, 102), LB_GETCURSEL, 0, 0), 1);
  desk.Host().InjectText("c");
  Pump();
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, 102), LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogKeys, AltAndALetterReachTheControlItMarks) {
  Key(VK_TAB);
  Key('N', true);  // the label's letter: the edit after it, its text selected
  EXPECT_EQ(FocusId(), 101);
  EXPECT_EQ(EditSel(), std::make_pair(0, 5));
  Key('I', true);
  EXPECT_EQ(FocusId(), 102);
  Key('H', true);  // a button's letter presses it
  EXPECT_EQ(g_commands, std::vector<WPARAM>{103});
  // Where the focus takes no text, the letter alone will do.
  Key(VK_TAB);  // from Help round to the edit
  EXPECT_EQ(FocusId(), 101);
  g_commands.clear();
  desk.Host().InjectText("h");
  Pump();
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(ctltest::Text(GetDlgItem(dlg, 101)), "h");  // typed over the selection
}

TEST_F(DialogKeys, EnterPressesTheDefaultAndEscapeCancels) {
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  Key(VK_F4, true);
  EXPECT_EQ(g_commands, (std::vector<WPARAM>{IDOK, IDCANCEL, IDCANCEL}));
}

TEST_F(DialogKeys, TheFocusedButtonShowsTheDottedRectangle) {
  HWND ok = GetDlgItem(dlg, IDOK);
  POINT o = user::ClientOriginOnSurface(ok);
  RECT r;
  GetClientRect(ok, &r);
  RECT box{o.x, o.y, static_cast<int16_t>(o.x + r.right), static_cast<int16_t>(o.y + r.bottom)};
  // The dots invert the grey face.
  const COLORREF dot = RGB(63, 63, 63);
  const int before = dlgtest::CountColour(Shown(dlg), box, dot);
  Key(VK_TAB);
  Key(VK_TAB);
  ASSERT_EQ(FocusId(), IDOK);
  EXPECT_EQ(before, 0);
  EXPECT_GT(dlgtest::CountColour(Shown(dlg), box, dot), 10);  // the dots around the caption
}

}  // namespace
