/*
 * Checks the drop-down list combo box through its messages, the mouse and the keyboard. Each test
 * builds a four-row combo with row 0 selected, acts on it through the desk, then compares the
 * selection, whether a list popup is open, and the codes the owner logged for id 70. The dropped
 * list is a popup window of its own, so clicks on rows go to that window and not to the combo.
 */
#include <gtest/gtest.h>

#include "tests/controls/controls_fixture.h"

using namespace win;
using ctltest::ControlsTest;
using ctltest::SendText;

namespace {

class ComboBox : public ControlsTest {
 protected:
  HWND MakeCombo() {
    // The height of 90 includes the dropped list; the closed field keeps to one row.
    HWND c = Make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 120, 90, 70);
    for (const char* t : {"Programs", "All Files (*.*)", "Scripts", "Text"}) SendText(c, CB_ADDSTRING, 0, t);
    SendMessage(c, CB_SETCURSEL, 0, 0);
    desk.PumpUntilIdle();
    return c;
  }
  int Sel(HWND c) { return static_cast<int>(SendMessage(c, CB_GETCURSEL, 0, 0)); }
};

TEST_F(ComboBox, MessagesAndTheFieldShowTheChoice) {
  HWND c = MakeCombo();
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_LT(r.bottom - r.top, 30);  // one row: the list's height waits for the drop
  EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(ctltest::Text(c), "Programs");
  EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(ctltest::Text(c), "Scripts");
  EXPECT_EQ(ctltest::ItemText(c, CB_GETLBTEXTLEN, CB_GETLBTEXT, 1), "All Files (*.*)");
  // An index past the end fails and also clears the selection, which is why the field reads empty
  // below.
  EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 7, 0), CB_ERR);
  EXPECT_EQ(Sel(c), CB_ERR);
  EXPECT_EQ(ctltest::Text(c), "");
  EXPECT_EQ(SendMessage(c, CB_GETLBTEXTLEN, 7, 0), CB_ERR);
  EXPECT_TRUE(Codes(70).empty());
}

TEST_F(ComboBox, AClickDropsTheListAndAClickOnARowChoosesIt) {
  HWND c = MakeCombo();
  desk.Click(c, 60, 5);
  HWND list = OpenPopup(true);
  ASSERT_NE(list, 0);
  EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), TRUE);
  EXPECT_EQ(Codes(70), std::vector<int>{static_cast<int>(CBN_DROPDOWN)});
  // The list lies under the field.
  RECT field, drop;
  GetWindowRect(c, &field);
  GetWindowRect(list, &drop);
  EXPECT_EQ(drop.top, field.bottom);
  EXPECT_EQ(drop.left, field.left);
  const int h = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
  ClearLog();
  // Two pixels into the third row, which is index 2.
  desk.Click(list, 20, 2 * h + 2);
  EXPECT_EQ(OpenPopup(true), 0);
  EXPECT_EQ(Sel(c), 2);
  EXPECT_EQ(Codes(70), std::vector<int>{static_cast<int>(CBN_SELCHANGE)});
  // A click outside the dropped list closes it and changes nothing.
  desk.Click(c, 60, 5);
  ASSERT_NE(OpenPopup(true), 0);
  ClearLog();
  // This point is right of the combo and its list, which end at x 130.
  desk.Click(owner, 200, 140);
  EXPECT_EQ(OpenPopup(true), 0);
  EXPECT_EQ(Sel(c), 2);
  EXPECT_TRUE(Codes(70).empty());
}

TEST_F(ComboBox, PressingDraggingOntoARowAndReleasingChoosesIt) {
  HWND c = MakeCombo();
  // The button stays down here. The list is already open, so the drag can end on it.
  desk.Press(c, 60, 5);
  HWND list = OpenPopup(true);
  ASSERT_NE(list, 0);
  const int h = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
  desk.Move(list, 20, 3 * h + 2);
  test::SavePicture(Shown(list), "combo_dropped", 3);
  desk.Release(list, 20, 3 * h + 2);
  EXPECT_EQ(OpenPopup(true), 0);
  EXPECT_EQ(Sel(c), 3);
  // A press and release on the field leaves the list down for a click on a row.
  desk.Click(c, 60, 5);
  EXPECT_NE(OpenPopup(true), 0);
}

TEST_F(ComboBox, KeysChooseWithAndWithoutTheList) {
  // Each key that moves the selection counts once. Down, Down, Up goes 0, 1, 2, 1 and gives three
  // changes, while F4, Enter and Escape add none.
  const struct {
    std::vector<int> keys;
    int want;
    int selChanges;
  } cases[] = {
      {{VK_DOWN}, 1, 1},
      {{VK_DOWN, VK_DOWN, VK_UP}, 1, 3},
      {{VK_END}, 3, 1},
      {{VK_F4, VK_DOWN, VK_DOWN, VK_RETURN}, 2, 2},  // the field follows the list
      {{VK_F4, VK_ESCAPE}, 0, 0},
      {{VK_F4, VK_F4}, 0, 0},
  };
  for (const auto& k : cases) {
    HWND c = MakeCombo();
    SetFocus(c);
    desk.PumpUntilIdle();
    ClearLog();
    for (int vk : k.keys) desk.Key(vk);
    EXPECT_EQ(Sel(c), k.want) << k.keys.size() << " keys";
    EXPECT_EQ(OpenPopup(true), 0);
    std::vector<int> codes = Codes(70);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<int>(CBN_SELCHANGE)), k.selChanges);
    // All cases use id 70, so the old combo goes before the next one is made.
    DestroyWindow(c);
    desk.PumpUntilIdle();
  }
}

TEST_F(ComboBox, TypeAheadAndLosingTheFocus) {
  HWND c = MakeCombo();
  SetFocus(c);
  desk.PumpUntilIdle();
  desk.Type("t");
  // "Text" is the one row with a T. The search for "a" then wraps from the last row to "All Files
  // (*.*)" at 1.
  EXPECT_EQ(Sel(c), 3);
  desk.Type("a");
  EXPECT_EQ(Sel(c), 1);
  desk.Key(VK_F4);
  ASSERT_NE(OpenPopup(true), 0);
  SetFocus(owner);  // the list goes with the focus
  desk.PumpUntilIdle();
  EXPECT_EQ(OpenPopup(true), 0);
  EXPECT_EQ(Sel(c), 1);
}

}  // namespace
