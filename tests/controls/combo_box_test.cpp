#include <gtest/gtest.h>

#include <algorithm>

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

// ---- The messages' rules and the dropped list's keys, each at its edge ----

// While the list is down the pointer moves its highlight and leaves the field alone; the
// key that closes the list says whether the highlighted row is chosen: Enter, F4 and
// Alt+Up choose it, Escape keeps the field's row. What the field shows follows.
TEST_F(ComboBox, TheKeyThatClosesTheListSaysWhetherTheRowUnderThePointerIsChosen) {
  const struct {
    const char* what;
    int row;  // the row the pointer moves to
    int key;
    bool alt;
    int want;
    int selChanges;
  } cases[] = {
      {"Escape, another row", 3, VK_ESCAPE, false, 0, 0},
      {"Escape, the field's row", 0, VK_ESCAPE, false, 0, 0},
      {"Enter, another row", 3, VK_RETURN, false, 3, 1},
      {"Enter, the field's row", 0, VK_RETURN, false, 0, 0},
      {"Enter, the next row", 1, VK_RETURN, false, 1, 1},
      {"F4, another row", 2, VK_F4, false, 2, 1},
      {"Alt+Up, another row", 2, VK_UP, true, 2, 1},
  };
  for (const auto& c : cases) {
    HWND combo = MakeCombo();
    SetFocus(combo);
    desk.PumpUntilIdle();
    const gdi::Surface before = Shown(combo);
    desk.Key(VK_F4);
    HWND list = OpenPopup(true);
    ASSERT_NE(list, 0) << c.what;
    const int h = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    ClearLog();
    desk.Move(list, 20, c.row * h + h / 2);
    EXPECT_EQ(Sel(combo), 0) << c.what << ": the pointer alone changes the field";
    if (c.alt) desk.Host().InjectKey(host::EventType::KeyDown, VK_MENU);
    desk.Key(c.key);
    if (c.alt) desk.KeyUp(VK_MENU);
    EXPECT_EQ(OpenPopup(true), 0) << c.what;
    EXPECT_EQ(Sel(combo), c.want) << c.what;
    const std::vector<int> codes = Codes(70);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<int>(CBN_SELCHANGE)), c.selChanges)
        << c.what;
    const char* texts[] = {"Programs", "All Files (*.*)", "Scripts", "Text"};
    EXPECT_EQ(ctltest::Text(combo), texts[c.want]) << c.what;
    // The field shows its row again, as before the drop when that row stayed.
    const gdi::Surface after = Shown(combo);
    const bool same = after.width == before.width && after.height == before.height &&
                      std::equal(after.pixels.begin(), after.pixels.end(), before.pixels.begin());
    EXPECT_EQ(same, c.want == 0) << c.what;
    DestroyWindow(combo);
    desk.PumpUntilIdle();
  }
}

// CB_SETCURSEL: a row's index chooses it and the field shows it; -1 and an index past the
// rows choose none, leave the field empty and give CB_ERR.
TEST_F(ComboBox, ChoosingByIndexAtTheEnds) {
  const struct {
    int index;
    LRESULT result;
    const char* text;
  } cases[] = {
      {-2, CB_ERR, ""}, {-1, CB_ERR, ""}, {0, 0, "Programs"}, {3, 3, "Text"}, {4, CB_ERR, ""},
  };
  for (const auto& c : cases) {
    HWND combo = MakeCombo();
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(c.index), 0), c.result) << c.index;
    EXPECT_EQ(Sel(combo), c.result) << c.index;
    EXPECT_EQ(ctltest::Text(combo), c.text) << c.index;
    DestroyWindow(combo);
  }
  EXPECT_TRUE(Codes(70).empty());
}

// CB_DELETESTRING gives the count left, or CB_ERR for an index that names no row; the
// choice stays on its string, and the field empties when its string goes.
TEST_F(ComboBox, DeletingAroundTheChoice) {
  const struct {
    int at;
    LRESULT result;
    LRESULT chosen;
    const char* text;
  } cases[] = {
      {-1, CB_ERR, 2, "Scripts"}, {0, 3, 1, "Scripts"}, {1, 3, 1, "Scripts"},
      {2, 3, CB_ERR, ""},         {3, 3, 2, "Scripts"}, {4, CB_ERR, 2, "Scripts"},
  };
  for (const auto& c : cases) {
    HWND combo = MakeCombo();
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, static_cast<WPARAM>(c.at), 0), c.result) << c.at;
    EXPECT_EQ(Sel(combo), c.chosen) << c.at;
    EXPECT_EQ(ctltest::Text(combo), c.text) << c.at;
    DestroyWindow(combo);
  }
}

// A sorted combo box puts an added string in its place, letters without case, after its
// equals; an unsorted one at the end.
TEST_F(ComboBox, AddingToASortedAndAnUnsortedList) {
  for (bool sorted : {true, false}) {
    HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST | (sorted ? CBS_SORT : 0), 10, 10, 120, 90, 71);
    std::vector<LRESULT> at;
    for (const char* t : {"delta", "Bravo", "alpha", "bravo", "Echo"}) at.push_back(SendText(combo, CB_ADDSTRING, 0, t));
    std::vector<std::string> got;
    for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i)
      got.push_back(ctltest::ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    if (sorted) {
      EXPECT_EQ(at, (std::vector<LRESULT>{0, 0, 0, 2, 4}));
      EXPECT_EQ(got, (std::vector<std::string>{"alpha", "Bravo", "bravo", "delta", "Echo"}));
    } else {
      EXPECT_EQ(at, (std::vector<LRESULT>{0, 1, 2, 3, 4}));
      EXPECT_EQ(got, (std::vector<std::string>{"delta", "Bravo", "alpha", "bravo", "Echo"}));
    }
    DestroyWindow(combo);
  }
}

}  // namespace
