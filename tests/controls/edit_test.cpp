/*
 * Tests the single-line edit in two layers: the model, which holds text, caret and selection
 * without a window, and the control, driven by keys, mouse, messages and timers. The window tests
 * act through the desk and then read back the text, the selection, the owner's log for id 60 or
 * the pixels drawn. MakeEdit gives the control the focus, since keys go to the focused window and
 * the caret blinks only there.
 */
#include <gtest/gtest.h>

#include "platform/user/edit_model.h"
#include "tests/controls/controls_fixture.h"

using namespace win;
using ctltest::ControlsTest;
using ctltest::SendText;

namespace {

// ---- Text and selection apart from the window ----

TEST(EditModel, WordMovesStopAtBlanksAndSlashes) {
  // The words start at 1, 5, 11, 15 and 18, and the text is 22 long. Moves land on these starts or
  // on either end of the text.
  user::EditModel m;
  m.text = "/usr/local/bin/my tool";
  const struct {
    int from, left, right;
  } cases[] = {
      {0, 0, 1},     // the leading slash is passed over to the first word
      {4, 1, 5},     // "usr|/"
      {2, 1, 5},
      {15, 11, 18},  // at the start of "my": back to "bin", on to "tool"
      {22, 18, 22},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m.WordLeft(c.from), c.left) << c.from;
    EXPECT_EQ(m.WordRight(c.from), c.right) << c.from;
  }
  int a, b;
  // Position 12 is inside "bin", so the range is 11 to 14, with the end not included.
  m.WordAt(12, &a, &b);
  EXPECT_EQ(m.text.substr(a, b - a), "bin");
}

TEST(EditModel, SelectionReplacementAndTheLimit) {
  // An end of -1 means the end of the text and a start of -1 means no selection. With "hello" and
  // a limit of 7, two places are free, so "xyz" is cut to "xy". Replacing all of it under a limit
  // of 3 frees the whole limit and leaves "abc".
  const struct {
    const char* text;
    int start, end, limit;
    const char* put;
    const char* want;
    bool fits;
    int caret;
  } cases[] = {
      {"hello world", 0, 5, 100, "HELLO", "HELLO world", true, 5},
      {"hello world", 11, -1, 100, "!", "hello world!", true, 12},
      {"hello", 2, 2, 7, "xyz", "hexyllo", false, 4},  // cut to what the limit leaves
      {"hello", 0, -1, 3, "abcdef", "abc", false, 3},   // the selection's room counts
      {"hello", -1, 0, 100, "X", "helloX", true, 6},    // no selection: at the caret
  };
  for (const auto& c : cases) {
    user::EditModel m;
    m.limit = c.limit;
    // Assigning the text directly passes by the limit, which lets a case start with five
    // characters under a limit of 3.
    m.text = c.text;
    // Puts the caret at the end first. The case without a selection depends on it: SetSel leaves
    // the caret at 5 and the X is appended.
    m.MoveTo(m.Length(), false);
    m.SetSel(c.start, c.end);
    EXPECT_EQ(m.ReplaceSelection(c.put), c.fits) << c.text << " " << c.put;
    EXPECT_EQ(m.text, c.want);
    EXPECT_EQ(m.caret, c.caret);
  }
  user::EditModel m;
  m.text = "ab";
  m.MoveTo(0, false);
  EXPECT_FALSE(m.DeleteBack());
  EXPECT_TRUE(m.DeleteForward());
  EXPECT_EQ(m.text, "b");
}

// ---- The window ----

class Edit : public ControlsTest {
 protected:
  HWND MakeEdit(const char* text = "") {
    HWND e = Make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 100, 20, 60, text);
    SetFocus(e);
    desk.PumpUntilIdle();
    return e;
  }
  // Counts black pixels in the client area, 98 by 18 once the one-pixel border is taken off the
  // 100 by 20 control. Glyphs and the caret both count.
  int BlackIn(HWND e) {
    RECT r;
    GetWindowRect(e, &r);
    POINT o = user::ClientOriginOnSurface(e);
    return dlgtest::CountColour(Shown(e), RECT{o.x, o.y, static_cast<int16_t>(o.x + 98), static_cast<int16_t>(o.y + 18)},
                                RGB(0, 0, 0));
  }
  int NavyIn(HWND e) {
    POINT o = user::ClientOriginOnSurface(e);
    return dlgtest::CountColour(Shown(e), RECT{o.x, o.y, static_cast<int16_t>(o.x + 98), static_cast<int16_t>(o.y + 18)},
                                RGB(0, 0, 128));
  }
  static std::pair<int, int> Sel(HWND e) {
    // The answer packs the start in the low word and the end in the high word.
    DWORD r = static_cast<DWORD>(SendMessage(e, EM_GETSEL, 0, 0));
    return {LOWORD(r), HIWORD(r)};
  }
  // Holds the modifier down around one key press, so the control sees it as pressed when the key
  // arrives.
  void Chord(WPARAM mod, WPARAM vk) {
    desk.Host().InjectKey(host::EventType::KeyDown, static_cast<int>(mod));
    desk.Key(static_cast<int>(vk));
    desk.KeyUp(static_cast<int>(mod));
  }
};

TEST_F(Edit, TypingChangesTheTextAndTellsTheParent) {
  HWND e = MakeEdit();
  ClearLog();
  desk.Type("my tool");
  EXPECT_EQ(ctltest::Text(e), "my tool");
  EXPECT_EQ(Sel(e), std::make_pair(7, 7));
  std::vector<int> changes;
  for (int c : Codes(60)) if (c == static_cast<int>(EN_CHANGE)) changes.push_back(c);
  // One change for each of the seven characters typed, with the other codes left out of the count.
  EXPECT_EQ(changes.size(), 7u);
  desk.Key(VK_BACK);
  desk.Key(VK_HOME);
  desk.Key(VK_DELETE);
  // Backspace took the l at the end and Delete the m at the start.
  EXPECT_EQ(ctltest::Text(e), "y too");
  // Keys that change nothing tell nothing.
  ClearLog();
  desk.Key(VK_HOME);
  desk.Key(VK_BACK);
  EXPECT_TRUE(Codes(60).empty());
}

TEST_F(Edit, ShiftAndCtrlSelectAndMoveByWord) {
  HWND e = MakeEdit("/opt/my app/run");
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0));
  Chord(VK_CONTROL, VK_RIGHT);
  EXPECT_EQ(Sel(e), std::make_pair(1, 1));
  Chord(VK_CONTROL, VK_RIGHT);
  // From 0 the word moves stop at 1, after the slash, and then at 5, the start of "my".
  EXPECT_EQ(Sel(e), std::make_pair(5, 5));
  desk.Host().InjectKey(host::EventType::KeyDown, VK_SHIFT);
  desk.Key(VK_END);
  desk.KeyUp(VK_SHIFT);
  EXPECT_EQ(Sel(e), std::make_pair(5, 15));
  desk.Type("x");
  EXPECT_EQ(ctltest::Text(e), "/opt/x");
  desk.Key(VK_LEFT);
  desk.Host().InjectKey(host::EventType::KeyDown, VK_SHIFT);
  desk.Key(VK_HOME);
  desk.KeyUp(VK_SHIFT);
  EXPECT_EQ(Sel(e), std::make_pair(0, 5));  // the anchor stays where the caret was
}

TEST_F(Edit, MessagesSetTheSelectionAndTheLimit) {
  HWND e = MakeEdit("abcdef");
  // The anchor is 4 and the caret 1, a selection made backwards.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(4, 1));
  EXPECT_EQ(Sel(e), std::make_pair(1, 4));  // reported low first
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, -1));
  EXPECT_EQ(Sel(e), std::make_pair(0, 6));
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(2, 2));
  SendMessage(e, EM_LIMITTEXT, 8, 0);
  ClearLog();
  // The count runs on from earlier beeps, so the difference is what matters.
  int beeps = desk.Beeps();
  desk.Type("1234");
  EXPECT_EQ(ctltest::Text(e), "ab12cdef");
  // Six characters under a limit of 8 leave room for "12". The 3 and the 4 are each refused with a
  // beep and an EN_MAXTEXT.
  EXPECT_EQ(desk.Beeps() - beeps, 2);
  std::vector<int> codes = Codes(60);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<int>(EN_MAXTEXT)), 2);
  SetWindowText(e, "new");
  EXPECT_EQ(ctltest::Text(e), "new");
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
}

TEST_F(Edit, CopyCutAndPasteGoThroughTheDesktopClipboard) {
  HWND e = MakeEdit("alpha beta");
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 5));
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(desk.Host().GetClipboardText(), "alpha");
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(6, 10));
  Chord(VK_SHIFT, VK_DELETE);  // cut
  EXPECT_EQ(desk.Host().GetClipboardText(), "beta");
  EXPECT_EQ(ctltest::Text(e), "alpha ");
  desk.Host().SetClipboardText("/usr/bin/x\nsecond line");
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(ctltest::Text(e), "alpha /usr/bin/x");  // one line of it
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, -1));
  Chord(VK_CONTROL, 'X');
  EXPECT_EQ(ctltest::Text(e), "");
  Chord(VK_SHIFT, VK_INSERT);
  // Shows that Ctrl+X had put the whole line on the clipboard.
  EXPECT_EQ(ctltest::Text(e), "alpha /usr/bin/x");
}

TEST_F(Edit, TheCaretBlinksOnlyWhileTheEditHasTheFocus) {
  HWND e = MakeEdit("abc ");
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(4, 4));  // after the blank, clear of glyphs
  desk.PumpUntilIdle();
  ASSERT_EQ(GetFocus(), e);
  EXPECT_EQ(user::MsUntilNextTimer(), 500);
  // The caret, a black line as tall as the text, goes off and on every half second.
  auto black = [&] { return BlackIn(e); };
  // The glyphs count the same in both samples, so the difference is the caret alone. More than 8
  // pixels means a tall line and not a dot.
  const int on = black();
  desk.Advance(500);
  const int off = black();
  desk.Advance(500);
  EXPECT_GT(on - off, 8);
  EXPECT_EQ(black(), on);
  SetFocus(owner);
  desk.PumpUntilIdle();
  EXPECT_EQ(user::MsUntilNextTimer(), -1);  // nothing wakes the program
}

TEST_F(Edit, AClickPlacesTheCaretAndADragSelects) {
  HWND e = MakeEdit("abcdefghij");
  // The focus is taken away first, so the click has to bring it back.
  SetFocus(owner);
  desk.PumpUntilIdle();
  desk.Click(e, 1, 10);
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  desk.QueuePress(e, 1, 10);
  // At x 95 the pointer is past the last letter, so the selection runs to 10.
  desk.QueueMove(e, 95, 10);
  desk.QueueRelease(e, 95, 10);
  desk.PumpUntilIdle();
  EXPECT_EQ(Sel(e), std::make_pair(0, 10));
  // The selection shows in the highlight colour while the edit has the focus.
  EXPECT_GT(NavyIn(e), 200);
  SetFocus(owner);
  desk.PumpUntilIdle();
  EXPECT_EQ(NavyIn(e), 0);
}

}  // namespace
