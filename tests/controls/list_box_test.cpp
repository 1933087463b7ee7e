#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/fixtures/test_pictures.h"
#include "platform/user/controls/listbox.h"
#include "platform/user/controls/listbox_model.h"
#include "platform/user/user_services.h"
#include "tests/controls/controls_fixture.h"

using namespace win;
using ctltest::ControlsTest;
using ctltest::SendText;

namespace {

// ---- The list apart from its window ----

user::ListModel Model(std::vector<std::string> texts, int rows, int selected) {
  user::ListModel m;
  for (auto& t : texts) m.Add(t);
  // Set before Select, which scrolls the row into view and needs the number of rows for that.
  m.rowsInView = rows;
  m.Select(selected);
  return m;
}

TEST(ListModel, SortedAddsGoInCaseBlindOrder) {
  user::ListModel m;
  // Set before the first Add, as each string is put in its place when it is added.
  m.sorted = true;
  for (const char* t : {"delta", "Alpha", "charlie", "bravo", "[zeta]", "alpha"}) m.Add(t);
  std::vector<std::string> got;
  for (auto& i : m.items) got.push_back(i.text);
  // Equal strings keep the order they came in; '[' sorts after the letters.
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "alpha", "bravo", "charlie", "delta", "[zeta]"}));
}

TEST(ListModel, KeysMoveTheSelectionAndKeepItInView) {
  // A page is one row less than the four in view, so Page Down goes from 0 to 3, and from 8 it
  // stops at the last row, 9. A key that does not move gives -1.
  const struct {
    int selected;
    WPARAM vk;
    int want;
  } cases[] = {
      {3, VK_DOWN, 4},  {3, VK_UP, 2},    {0, VK_UP, 0},     {9, VK_DOWN, 9},
      {-1, VK_DOWN, 0},  // nothing selected: the first key selects the caret row
      {0, VK_NEXT, 3},  {8, VK_NEXT, 9},  {5, VK_PRIOR, 2},  {5, VK_HOME, 0},
      {5, VK_END, 9},   {5, 'A', -1},
  };
  for (const auto& c : cases) {
    user::ListModel m = Model({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 4, c.selected);
    EXPECT_EQ(m.RowForKey(c.vk), c.want) << c.selected << " " << c.vk;
  }
  user::ListModel m = Model({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 4, 0);
  // Scrolls down just far enough: 9 - 4 + 1 = 6. Row 2 then lies above the view and becomes the
  // top, and 50 is held to the last full view, 10 - 4 = 6.
  m.Select(9);
  EXPECT_EQ(m.top, 6);  // the last row at the bottom of four
  m.Select(2);
  EXPECT_EQ(m.top, 2);
  m.SetTop(50);
  EXPECT_EQ(m.top, 6);
}

TEST(ListModel, TypeAheadFindsTheNextRowWithTheLetter) {
  // The search begins after the selected row and comes round to it last. From 2, "B" passes 3, 4
  // and 0 and stops at "banana". Since the bracket is skipped in the strings, typing "[" itself
  // finds nothing.
  const struct {
    int selected;
    char c;
    int want;
  } cases[] = {
      {-1, 'b', 1},  {1, 'b', 2},  {2, 'B', 1},   // wraps round, letters without case
      {0, 'd', 4},                               // a folder's "[" is passed over
      {0, 'z', -1}, {3, '[', -1},
  };
  for (const auto& c : cases) {
    user::ListModel m = Model({"apple", "banana", "Blueberry", "cherry", "[docs]"}, 3, c.selected);
    EXPECT_EQ(m.RowForChar(c.c), c.want) << c.selected << " " << c.c;
  }
}

TEST(ListModel, RemovingRowsKeepsTheSelectionOnItsString) {
  user::ListModel m = Model({"a", "b", "c", "d"}, 2, 2);
  EXPECT_TRUE(m.Remove(0));
  // The selection is an index, so taking out a row above it moves it from 2 to 1.
  EXPECT_EQ(m.selected, 1);  // still "c"
  EXPECT_TRUE(m.Remove(1));
  // The selected row itself was removed; no neighbour takes over.
  EXPECT_EQ(m.selected, -1);
  EXPECT_FALSE(m.Remove(7));
  EXPECT_EQ(m.Count(), 2);
}

// ---- The window ----

class ListBox : public ControlsTest {
 protected:
  HWND MakeList(LONG style = LBS_NOTIFY | WS_VSCROLL | WS_BORDER) {
    // The height of 80 less a one-pixel border at top and bottom gives the 78 used in the row sums
    // below.
    return Make("LISTBOX", style, 10, 10, 120, 80, 50);
  }
  void Fill(HWND lb, int n) {
    for (int i = 0; i < n; ++i) SendText(lb, LB_ADDSTRING, 0, "item " + std::to_string(i));
    desk.PumpUntilIdle();
  }
};

TEST_F(ListBox, MessagesAddSelectAndRead) {
  HWND lb = MakeList();
  EXPECT_EQ(SendText(lb, LB_ADDSTRING, 0, "first"), 0);
  EXPECT_EQ(SendText(lb, LB_ADDSTRING, 0, "second"), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT, 1), "second");
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);  // an index out of range selects none
  // A start of -1 searches from the first row. The match is on the beginning of the string and
  // ignores case.
  EXPECT_EQ(SendText(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), "SEC"), 1);
  EXPECT_EQ(SendMessage(lb, LB_RESETCONTENT, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
  // Messages never notify; only the user's choices do.
  EXPECT_TRUE(Codes(50).empty());
}

TEST_F(ListBox, TheSelectedRowShowsInTheHighlightColours) {
  HWND lb = MakeList(WS_BORDER);
  Fill(lb, 3);
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  desk.PumpUntilIdle();
  const int h = SendMessage(lb, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(h, 8);
  // Half a row down from the top of row 1, at an x where the short text has ended and the
  // background shows.
  EXPECT_EQ(desk.Pixel(lb, 100, h + h / 2), RGB(0, 0, 128));      // row 1, right of its text
  EXPECT_EQ(desk.Pixel(lb, 100, h / 2), RGB(255, 255, 255));      // row 0
  EXPECT_EQ(desk.Pixel(lb, 100, 2 * h + h / 2), RGB(255, 255, 255));
}

TEST_F(ListBox, ClicksKeysAndLettersSelectAndNotify) {
  HWND lb = MakeList();
  Fill(lb, 20);
  const int h = SendMessage(lb, LB_GETITEMHEIGHT, 0, 0);
  desk.Click(lb, 20, 2 * h + 1);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), lb);
  desk.Key(VK_DOWN);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 3);
  desk.Key(VK_END);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 19);
  // The list scrolled so that the last row is the bottom whole row of the 78-pixel
  // client area inside the border.
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 20 - (78 / h));
  const int hi = test::TestDesktop::VScrollRange(lb).second;
  EXPECT_EQ(hi, 20 - 78 / h);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), hi);
  desk.Key(VK_END);  // no change, no notification
  EXPECT_EQ(Codes(50), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  ClearLog();
  desk.Type("i");  // every string starts with "i": the next one, wrapping
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
  desk.DoubleClick(lb, 20, h + 1);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(50), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBox, WithoutNotifyTheParentHearsNothing) {
  HWND lb = MakeList(WS_BORDER);
  Fill(lb, 5);
  desk.Click(lb, 20, 3);
  desk.Key(VK_DOWN);
  // The click took row 0 and Down moved to 1, so the list works as usual without LBS_NOTIFY.
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(Codes(50).empty());
}

TEST_F(ListBox, TheScrollBarScrollsTheRows) {
  HWND lb = MakeList();
  Fill(lb, 40);
  SendMessage(lb, WM_VSCROLL, SB_PAGEDOWN, 0);
  const int h = SendMessage(lb, LB_GETITEMHEIGHT, 0, 0);
  // Paging keeps one row of the old view in sight.
  const int page = 78 / h - 1;
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), page);
  // The thumb position travels in the low word of lParam. A position of 1000 is far past the end
  // and is held to the last full view.
  SendMessage(lb, WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(1000, 0));
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 40 - 78 / h);
  SendMessage(lb, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 40 - 78 / h - 1);
  desk.PumpUntilIdle();
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), 40 - 78 / h - 1);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);  // scrolling selects nothing
}

// ---- The messages' rules, each at its edge and one on either side ----

std::vector<std::string> Strings(HWND lb) {
  std::vector<std::string> out;
  for (int i = 0; i < SendMessage(lb, LB_GETCOUNT, 0, 0); ++i)
    out.push_back(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT, i));
  return out;
}

// LB_INSERTSTRING puts the string at the index (-1: the end), never sorts, and the
// selection stays on the string it was on, shown in the highlight colours there.
TEST_F(ListBox, InsertingAroundTheSelectionKeepsItOnItsString) {
  const struct {
    int at;
    LRESULT result;
    std::vector<std::string> want;
    int selected;        // "c" afterwards
    const char* below;   // what Down selects from there
  } cases[] = {
      {0, 0, {"new", "a", "b", "c", "d"}, 3, "d"},
      {1, 1, {"a", "new", "b", "c", "d"}, 3, "d"},   // just before the selection
      {2, 2, {"a", "b", "new", "c", "d"}, 3, "d"},   // at it: the new string goes before it
      {3, 3, {"a", "b", "c", "new", "d"}, 2, "new"}, // just after it
      {4, 4, {"a", "b", "c", "d", "new"}, 2, "d"},   // at the count: the end
      {-1, 4, {"a", "b", "c", "d", "new"}, 2, "d"},
      {5, 4, {"a", "b", "c", "d", "new"}, 2, "d"},   // past the count: the end too
  };
  for (const auto& c : cases) {
    HWND lb = MakeList(LBS_NOTIFY | WS_BORDER);
    for (const char* t : {"a", "b", "c", "d"}) SendText(lb, LB_ADDSTRING, 0, t);
    SendMessage(lb, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendText(lb, LB_INSERTSTRING, static_cast<WPARAM>(c.at), "new"), c.result) << c.at;
    desk.PumpUntilIdle();
    EXPECT_EQ(Strings(lb), c.want) << c.at;
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selected) << c.at;
    const int h = SendMessage(lb, LB_GETITEMHEIGHT, 0, 0);
    EXPECT_EQ(desk.Pixel(lb, 100, c.selected * h + h / 2), RGB(0, 0, 128)) << c.at;
    EXPECT_EQ(desk.Pixel(lb, 100, static_cast<int>(c.result) * h + h / 2), RGB(255, 255, 255))
        << c.at;
    SetFocus(lb);
    desk.Key(VK_DOWN);  // the caret row moved with the selection
    EXPECT_EQ(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT,
                                static_cast<int>(SendMessage(lb, LB_GETCURSEL, 0, 0))),
              c.below)
        << c.at;
    DestroyWindow(lb);
  }
  // A sorted list takes an inserted string where it is put.
  HWND sorted = MakeList(LBS_SORT | WS_BORDER);
  for (const char* t : {"d", "b"}) SendText(sorted, LB_ADDSTRING, 0, t);
  EXPECT_EQ(SendText(sorted, LB_INSERTSTRING, 2, "a"), 2);
  EXPECT_EQ(Strings(sorted), (std::vector<std::string>{"b", "d", "a"}));
}

// LB_DELETESTRING gives the count left, or LB_ERR for an index that names no string; the
// selection stays on its string, and goes when its string goes.
TEST_F(ListBox, DeletingAroundTheSelection) {
  const struct {
    int at;
    LRESULT result;
    std::vector<std::string> want;
    LRESULT selected;
  } cases[] = {
      {-1, LB_ERR, {"a", "b", "c", "d", "e"}, 2},
      {0, 4, {"b", "c", "d", "e"}, 1},
      {1, 4, {"a", "c", "d", "e"}, 1},  // just before the selection
      {2, 4, {"a", "b", "d", "e"}, LB_ERR},
      {3, 4, {"a", "b", "c", "e"}, 2},  // just after it
      {4, 4, {"a", "b", "c", "d"}, 2},  // the last string
      {5, LB_ERR, {"a", "b", "c", "d", "e"}, 2},
  };
  for (const auto& c : cases) {
    HWND lb = MakeList(LBS_NOTIFY | WS_BORDER);
    for (const char* t : {"a", "b", "c", "d", "e"}) SendText(lb, LB_ADDSTRING, 0, t);
    SendMessage(lb, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, static_cast<WPARAM>(c.at), 0), c.result) << c.at;
    EXPECT_EQ(Strings(lb), c.want) << c.at;
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selected) << c.at;
    DestroyWindow(lb);
  }
}

// LB_SETCURSEL: an index of a string selects it and scrolls it into view; -1 and an
// index past the strings select none and give LB_ERR.
TEST_F(ListBox, SelectingByIndexAtTheEnds) {
  HWND lb = MakeList();
  Fill(lb, 20);
  const int h = SendMessage(lb, LB_GETITEMHEIGHT, 0, 0);
  const int rows = 78 / h;
  const struct {
    int index;
    LRESULT result;
    LRESULT selected;
    LRESULT top;
  } cases[] = {
      {-2, LB_ERR, LB_ERR, 0}, {-1, LB_ERR, LB_ERR, 0}, {0, 0, 0, 0},
      {rows - 1, rows - 1, rows - 1, 0},  // the last row in view: no scrolling
      {rows, rows, rows, 1},              // the first below it: one row down
      {19, 19, 19, 20 - rows},            {20, LB_ERR, LB_ERR, 0},
  };
  for (const auto& c : cases) {
    SendMessage(lb, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(c.index), 0), c.result) << c.index;
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selected) << c.index;
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), c.top) << c.index;
  }
}

// LB_FINDSTRING and LB_SELECTSTRING look for a prefix, letters without case, from the
// string after the index in wParam to the end and on from the top back to that index
// (-1: from the top). LB_SELECTSTRING selects what it found; it leaves the selection
// alone when nothing matches.
TEST_F(ListBox, FindingAPrefixFromAnIndexWrapsRound) {
  const struct {
    int after;
    const char* text;
    LRESULT found;
  } cases[] = {
      {-1, "ban", 1}, {0, "ban", 1},
      {1, "ban", 2},  // after the first match: the next one
      {2, "ban", 4},
      {3, "ban", 4},  {4, "ban", 1},      // after the last string: on from the top
      {5, "ban", 1},                      // past the strings: from the top
      {0, "apple", 0},                    // the string at the index is looked at last
      {-1, "BANANA", 1},                  // letters without case
      {-1, "banana ", 4},                 // a blank is part of the prefix
      {-1, "bananas", LB_ERR},            // longer than every match
      {-1, "x", LB_ERR},
  };
  for (const auto& c : cases) {
    HWND lb = MakeList();
    for (const char* t : {"apple", "Banana", "band", "cherry", "banana split"})
      SendText(lb, LB_ADDSTRING, 0, t);
    EXPECT_EQ(SendText(lb, LB_FINDSTRING, static_cast<WPARAM>(c.after), c.text), c.found)
        << c.after << " " << c.text;
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR) << "finding selects nothing";
    SendMessage(lb, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(SendText(lb, LB_SELECTSTRING, static_cast<WPARAM>(c.after), c.text), c.found)
        << c.after << " " << c.text;
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.found == LB_ERR ? 3 : c.found)
        << c.after << " " << c.text;
    DestroyWindow(lb);
  }
  EXPECT_TRUE(Codes(50).empty()) << "messages never notify";
}

// The model's search, by prefix or by the whole string, from a start row.
TEST(ListModel, FindsAPrefixOrTheWholeStringFromTheStartRow) {
  user::ListModel m = Model({"Band", "banana", "band", "ban"}, 4, -1);
  const struct {
    const char* text;
    int start;
    bool exact;
    int found;
  } cases[] = {
      {"ban", 0, false, 0}, {"ban", 1, false, 1}, {"ban", 3, false, 3},
      {"ban", 4, false, 0},  // past the rows: from the first
      {"band", 0, true, 0}, {"band", 1, true, 2},  // the whole string, letters without case
      {"band", 3, true, 0},                        // wrapping round
      {"ban", 0, true, 3},                         // not a prefix of a longer string
      {"bana", 0, true, -1}, {"bandx", 0, false, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m.Find(c.text, c.start, c.exact), c.found) << c.text << " " << c.start << " " << c.exact;
  EXPECT_EQ(user::ListModel{}.Find("a", 0, false), -1);
}

// A list longer than 16 bits count: its own scroll bar still takes it from end to end.
class LongListBox : public ListBox {
 protected:
  // A list 300 pixels high (a long track) of n rows, filled as the Open dialog fills its own.
  HWND MakeLong(int n) {
    MoveWindow(owner, 100, 80, 200, 340, TRUE);
    HWND lb = Make("LISTBOX", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 160, 300, 51);
    user::ListModel* m = user::FindListModel(lb);
    for (int i = 0; i < n; ++i) m->items.push_back(user::ListItem{"row " + std::to_string(i), 0});
    user::RefreshListBox(lb);
    desk.PumpUntilIdle();
    return lb;
  }
  int RowsInView(HWND lb) {
    RECT c;
    GetClientRect(lb, &c);
    return c.bottom / static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
  }
  // A point of the strip in the list's client coordinates.
  static POINT InStrip(HWND lb, int y) {
    RECT strip = user::VScrollBarRect(lb), client;
    GetClientRect(lb, &client);
    return POINT{static_cast<int16_t>(client.right + (strip.right - strip.left) / 2),
                 static_cast<int16_t>(y)};
  }
  // Presses the thumb (at the top of its track, or at the bottom) and drags it by dy rows,
  // then lets go.
  void DragThumb(HWND lb, int dy, bool fromBottom = false) {
    RECT c;
    GetClientRect(lb, &c);
    const POINT on = InStrip(lb, fromBottom ? c.bottom - 24 : 24);
    desk.QueuePress(lb, on.x, on.y);
    desk.QueueMove(lb, on.x, on.y + dy / 2);
    desk.QueueMove(lb, on.x, on.y + dy);
    desk.QueueRelease(lb, on.x, on.y + dy);
    desk.PumpUntilIdle();
  }
  static int Top(HWND lb) { return static_cast<int>(SendMessage(lb, LB_GETTOPINDEX, 0, 0)); }
};

TEST_F(LongListBox, TheThumbDraggedToTheEndShowsTheLastRows) {
  HWND probe = MakeLong(1);
  const int rows = RowsInView(probe);
  DestroyWindow(probe);
  // The last top row, its scroll position, around what 16 bits hold.
  for (int last : {32766, 32767, 32768, 65535, 65536, 99999}) {
    HWND lb = MakeLong(last + rows);
    DragThumb(lb, 1000);  // far below the track
    EXPECT_EQ(Top(lb), last) << last;
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), last) << last;
    // The first row shown is the one a click there selects.
    desk.Click(lb, 20, 2);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), last) << last;
    // And back to the top.
    desk.Host().AdvanceClock(1000);  // not a double click
    DragThumb(lb, -1000, true);
    EXPECT_EQ(Top(lb), 0) << last;
    DestroyWindow(lb);
  }
}

TEST_F(LongListBox, TheThumbDraggedToTheMiddleShowsTheMiddle) {
  HWND lb = MakeLong(100000);
  const int last = 100000 - RowsInView(lb);
  RECT c;
  GetClientRect(lb, &c);
  // The thumb's top from the top of the track (16 rows down) to the middle of it.
  const int track = c.bottom - 2 * 16 - 17;
  DragThumb(lb, track / 2);
  // Within a pixel's worth of rows of the middle.
  const int perPixel = last / track + 1;
  EXPECT_NEAR(Top(lb), last / 2, perPixel);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), Top(lb));
  desk.Click(lb, 20, 2);
  EXPECT_NEAR(SendMessage(lb, LB_GETCURSEL, 0, 0), last / 2, perPixel);
  // The selected first row shows in the highlight colour; the thumb is drawn in the middle.
  EXPECT_EQ(desk.Pixel(lb, 100, 2), GetSysColor(COLOR_HIGHLIGHT));
  test::SavePicture(desk.Snapshot(owner), "long_list_middle", 2);
}

// Sent by a program rather than by the bar, a thumb position is the 16 bits it carries.
TEST_F(LongListBox, AThumbMessageFromElsewhereCarriesSixteenBits) {
  HWND lb = MakeLong(100000);
  SendMessage(lb, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(20000, 0));
  EXPECT_EQ(Top(lb), 20000);
  // 40000 in 16 bits reads as -25536: the top.
  SendMessage(lb, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(40000, 0));
  EXPECT_EQ(Top(lb), 0);
}

TEST_F(LongListBox, AfterItsDragTheBarsWholePositionIsForgotten) {
  HWND probe = MakeLong(1);
  const int rows = RowsInView(probe);
  DestroyWindow(probe);
  // The last top row is 65636, whose low 16 bits are 100.
  HWND lb = MakeLong(65636 + rows);
  DragThumb(lb, 1000);
  ASSERT_EQ(Top(lb), 65636);
  SendMessage(lb, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(100, 0));
  EXPECT_EQ(Top(lb), 100);
}

// A folder tree for LB_DIR: files of several kinds, folders, a hidden file.
class FolderTree {
 public:
  FolderTree() {
    // The process id keeps test runs that overlap from sharing a folder.
    root_ = std::filesystem::temp_directory_path() / ("trelvio-lbdir-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, as extra files would show up
    // in the lists.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Sub");
    std::filesystem::create_directories(root_ / "apps");
    std::filesystem::create_directories(root_ / ".hidden");
    for (const char* f : {"run.sh", "Notes.TXT", "b.SH", "readme", ".profile"})
      std::ofstream(root_ / f) << "x";
  }
  ~FolderTree() { std::filesystem::remove_all(root_); }
  std::string Path() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

TEST_F(ListBox, DirListsMatchingFilesAndFolders) {
  FolderTree tree;
  HWND lb = MakeList();
  // Folders come in brackets whatever the pattern, and DDL_EXCLUSIVE drops the files. "*.*" takes
  // "readme" too, though it has no dot, and a semicolon separates patterns. The names come out in
  // order although the list has no sort style.
  const struct {
    UINT attrs;
    std::string pattern;
    std::vector<std::string> want;
  } cases[] = {
      {DDL_READWRITE, "*.sh", {"b.SH", "run.sh"}},
      {DDL_READWRITE, "*.*", {"b.SH", "Notes.TXT", "readme", "run.sh"}},
      {DDL_DIRECTORY, "*.txt", {"Notes.TXT", "[..]", "[apps]", "[Sub]"}},
      {DDL_DIRECTORY | DDL_EXCLUSIVE, "*", {"[..]", "[apps]", "[Sub]"}},
      {DDL_READWRITE, ".*", {".profile"}},  // hidden names when asked for
      {DDL_READWRITE, "*.sh;readme", {"b.SH", "readme", "run.sh"}},
  };
  for (const auto& c : cases) {
    // LB_DIR adds to what is there, so each case starts from an empty list.
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    LRESULT last = SendText(lb, LB_DIR, c.attrs, tree.Path() + "/" + c.pattern);
    std::vector<std::string> got;
    for (int i = 0; i < SendMessage(lb, LB_GETCOUNT, 0, 0); ++i)
      got.push_back(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT, i));
    EXPECT_EQ(got, c.want) << c.pattern;
    // The answer is the index of the last row: four names give 3.
    EXPECT_EQ(last, static_cast<LRESULT>(c.want.size()) - 1);
  }
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendText(lb, LB_DIR, DDL_DIRECTORY, tree.Path() + "/gone/*.*"), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
  // The root has no "[..]".
  SendText(lb, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, "/*");
  // The list was empty before this call, and "[..]" leads the folders in the cases above, so
  // looking at row 0 is enough.
  EXPECT_NE(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT, 0), "[..]");
}

}  // namespace
