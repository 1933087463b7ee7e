/*
 * Checks how text is laid out in lines and tab stops, how dialog units become pixels, and how
 * dialogs built from templates are placed, driven by keys and clicks, and ended. A small template
 * is registered once as a resource, and a plain dialog procedure writes what it receives into a
 * global log that the fixture resets for each test. A modal dialog blocks its caller, so input and
 * checks go into a callback that runs while it waits. The last test opens the program's own about
 * box and inspects its picture.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi_services.h"
#include "platform/kernel/resources.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/paint/static_text_layout.h"
#include "tests/dialogs/dialogs_fixture.h"

using namespace win;

namespace {

using dlgtest::DialogsTest;

// ---- Text layout ----

// Every character is 5 pixels wide.
int Fixed(std::string_view s) { return static_cast<int>(s.size()) * 5; }

// Writes a layout as one string per line, with each run's x in brackets before its text, so a
// whole expected layout fits in a table row: "ab" and then "c" at the stop at 40 give
// "[0]ab[40]c".
std::vector<std::string> Lines(const user::TextLayout& l) {
  std::vector<std::string> out;
  for (const auto& line : l.lines) {
    std::string s;
    for (const auto& run : line.runs) s += "[" + std::to_string(run.x) + "]" + run.text;
    out.push_back(s);
  }
  return out;
}

// With 5 pixels a character, "Version 3.10" is 60 wide: it stays whole at a wrap width of 60 and
// breaks at 59. A word wider than the limit is kept whole on a line of its own. A tab stop or wrap
// width of 0 is used where the case needs none.
TEST(TextLayout, LineBreaksTabsAndWrapping) {
  const struct {
    const char* text;
    int tabStop, wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\rtwo", 0, 0, {"[0]one", "[0]two"}},
      {"one\ntwo\r\nthree", 0, 0, {"[0]one", "[0]two", "[0]three"}},
      {"a\r\rb", 0, 0, {"[0]a", "", "[0]b"}},
      // The list's own capacity message: the figure stands at the first tab stop.
      {"The maximum number of\rapplications that can be added is:\r\t8", 40, 0,
       {"[0]The maximum number of", "[0]applications that can be added is:", "[40]8"}},
      {"ab\tc", 40, 0, {"[0]ab[40]c"}},
      {"abcdefgh\tc", 40, 0, {"[0]abcdefgh[80]c"}},  // exactly at a stop: the next one
      {"one two three", 0, 40, {"[0]one two", "[0]three"}},
      {"Trelvio\rVersion 3.10", 0, 60, {"[0]Trelvio", "[0]Version 3.10"}},  // fits exactly
      {"Trelvio\rVersion 3.10", 0, 59, {"[0]Trelvio", "[0]Version", "[0]3.10"}},
      {"unbreakable word", 0, 30, {"[0]unbreakable", "[0]word"}},
      {"", 0, 0, {""}},
  };
  for (const auto& c : cases) {
    user::TextLayoutOptions o;
    o.tabStop = c.tabStop;
    o.wrapWidth = c.wrap;
    EXPECT_EQ(Lines(user::LayoutText(c.text, Fixed, o)), c.lines) << c.text;
  }
  user::TextLayoutOptions o;
  o.tabStop = 40;
  // The width is that of the widest line: "cd" starts at 40 and is 10 wide, which makes 50,
  // against 5 for "x".
  EXPECT_EQ(user::LayoutText("ab\tcd\rx", Fixed, o).width, 50);
}

// A horizontal unit is a quarter of the average width and a vertical one an eighth of the height,
// rounded to the nearest pixel: 87 * 7 / 4 = 152.25 gives 152, and 3 * 5 / 4 = 3.75 gives 4.
TEST(DialogUnits, PixelsFromTheFontsAverageWidthAndHeight) {
  const struct {
    int avg, height, du, x, y;
  } cases[] = {
      {4, 8, 10, 10, 10}, {6, 13, 120, 180, 195}, {7, 16, 87, 152, 174},
      {5, 13, 3, 4, 5},   {6, 14, 0, 0, 0},
  };
  for (const auto& c : cases) {
    user::DialogUnits du{c.avg, c.height};
    EXPECT_EQ(du.X(c.du), c.x) << c.avg << " " << c.du;
    EXPECT_EQ(du.Y(c.du), c.y) << c.height << " " << c.du;
  }
}

// ---- Dialogs from templates ----

res::DialogTemplate MakeTemplate() {
  // The order of the items is the Tab order, which the keyboard test relies on: the check box 11,
  // then Apply 10, then OK 1. The style lacks WS_VISIBLE, so a modeless dialog made from it starts
  // hidden.
  res::DialogTemplate t;
  t.caption = "Test";
  t.fontFace = "Arial";
  t.fontPoints = 8;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.x = 10, t.y = 20, t.cx = 160, t.cy = 100;
  const LONG child = WS_CHILD | WS_VISIBLE;
  t.items = {
      {"BUTTON", "&Check", 11, 4, 40, 60, 12, child | BS_AUTOCHECKBOX | WS_TABSTOP},
      {"STATIC", "Hello\rworld", -1, 4, 4, 100, 20, child | SS_CENTER},
      {"BUTTON", "&Apply", 10, 4, 60, 40, 14, child | BS_PUSHBUTTON | WS_TABSTOP},
      {"BUTTON", "OK", 1, 50, 60, 40, 14, child | BS_DEFPUSHBUTTON | WS_TABSTOP},
      {"STATIC", "TRELVIO", 12, 120, 4, 20, 20, child | SS_ICON},
  };
  return t;
}

// Registers the template under "DLGTEST" on the first call only. The entry holds a pointer to the
// template, so both are static and outlive every dialog made from them.
const res::DialogTemplate& TestTemplate() {
  static const res::DialogTemplate t = MakeTemplate();
  static bool registered = [] {
    static const res::Entry e{res::Kind::Dialog, "DLGTEST", -1, nullptr, &t};
    res::RegisterModule(&e, 1);
    return true;
  }();
  (void)registered;
  return t;
}

// Filled by the dialog procedure. It has to be global because a dialog procedure is a plain
// function with no object of its own.
struct ProcLog {
  LPARAM init = 0;
  int initCalls = 0;
  std::vector<WPARAM> commands;
  // Stays -1 until a command ends the dialog, which tells "not read" from an unchecked 0.
  int checkAtEnd = -1;
  // Set by a test before the dialog is opened, to have it ended from within WM_INITDIALOG.
  bool endInInit = false;
};
ProcLog g_proc;

LRESULT TestDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    g_proc.init = lParam;
    ++g_proc.initCalls;
    if (g_proc.endInInit) EndDialog(hwnd, 77);
    // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop, the
    // check box.
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    g_proc.commands.push_back(wParam);
    // OK, Cancel and Apply end the dialog with their own id as the result. The check box is only
    // logged, so the dialog stays open after it.
    if (wParam == 1 || wParam == 2 || wParam == 10) {
      // Read before EndDialog, while the check box is sure to exist.
      g_proc.checkAtEnd = SendMessage(GetDlgItem(hwnd, 11), BM_GETCHECK, 0, 0);
      EndDialog(hwnd, wParam);
    }
    return TRUE;
  }
  return FALSE;
}

class Dialogs : public DialogsTest {
 protected:
  // Registers the template before a test asks for it by name, and clears what the test before left
  // in the log.
  Dialogs() {
    TestTemplate();
    g_proc = ProcLog{};
  }
  // Runs the test dialog; `during` runs once it waits for input.
  int Run(const std::function<void(HWND)>& during, LPARAM init = 0) {
    // Same pattern as for the message boxes: -99 remains if the dialog never returned, and the
    // result is set only after `during` is done.
    int result = -99;
    desk.WithModal([&] { during(OpenPopup(false)); },
              [&] {
                result = DialogBoxParam(kProgramInstance, "DLGTEST", owner, TestDlgProc, init);
              });
    return result;
  }
  // A control's outer rectangle in its parent's client coordinates, the ones a template uses. Only
  // the corner is converted; the size is carried over, cut to the 16 bits of a RECT's fields.
  static RECT InParent(HWND c) {
    RECT r;
    GetWindowRect(c, &r);
    POINT tl{r.left, r.top};
    ScreenToClient(GetParent(c), &tl);
    return RECT{tl.x, tl.y, static_cast<int16_t>(tl.x + r.right - r.left),
                static_cast<int16_t>(tl.y + r.bottom - r.top)};
  }
};

TEST_F(Dialogs, PlacedAndSizedInDialogUnitsOfItsFont) {
  const res::DialogTemplate& t = TestTemplate();
  // Makes the template's font separately and measures it, so that the expected pixels come from
  // the real font and not from fixed numbers.
  HFONT probe = user::CreatePointFont("Arial", 8, false);
  user::FontSize fs = user::MeasureFont(probe);
  DeleteObject(probe);
  user::DialogUnits du{fs.avgWidth, fs.height};
  ASSERT_GT(fs.avgWidth, 0);

  bool ownerDisabled = false, shownAsModal = false;
  int result = Run([&](HWND dlg) {
    ASSERT_NE(dlg, 0);
    ownerDisabled = !IsWindowEnabled(owner);
    // The host must be told that the window is modal, which the window's own state does not show.
    shownAsModal = desk.HostState(dlg)->params.modalDialog;
    RECT client;
    GetClientRect(dlg, &client);
    // The template's size is that of the client area; frame and caption come on top of it.
    EXPECT_EQ(client.right, du.X(t.cx));
    EXPECT_EQ(client.bottom, du.Y(t.cy));
    // The client area's origin lies at the template's point of the owner's client area.
    POINT dlgOrigin{0, 0}, ownerOrigin{0, 0};
    ClientToScreen(dlg, &dlgOrigin);
    ClientToScreen(owner, &ownerOrigin);
    EXPECT_EQ(dlgOrigin.x - ownerOrigin.x, du.X(t.x));
    EXPECT_EQ(dlgOrigin.y - ownerOrigin.y, du.Y(t.y));
    HFONT font = static_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
    EXPECT_NE(font, 0);
    for (const res::DialogItem& item : t.items) {
      // Items with id -1 cannot be told apart by GetDlgItem, so they are left out.
      if (item.id < 0) continue;
      HWND c = GetDlgItem(dlg, item.id);
      ASSERT_NE(c, 0) << item.id;
      RECT r = InParent(c);
      EXPECT_EQ(r.left, du.X(item.x)) << item.id;
      EXPECT_EQ(r.top, du.Y(item.y)) << item.id;
      if ((item.style & 0x0F) == SS_ICON && item.className == "STATIC") {
        // An icon static takes the icon's own size.
        EXPECT_EQ(r.right - r.left, 32);
        EXPECT_EQ(r.bottom - r.top, 32);
      } else {
        EXPECT_EQ(r.right - r.left, du.X(item.cx)) << item.id;
        EXPECT_EQ(r.bottom - r.top, du.Y(item.cy)) << item.id;
        // The controls must share the dialog's font, the very same handle, since their sizes were
        // worked out from it.
        EXPECT_EQ(static_cast<HFONT>(SendMessage(c, WM_GETFONT, 0, 0)), font) << item.id;
      }
    }
    desk.QueueKey(VK_ESCAPE);
  }, 1234);
  // Escape arrives at the procedure as the command IDCANCEL, 2, which it passes to EndDialog.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(shownAsModal);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(OpenPopup(false), 0);
  EXPECT_EQ(g_proc.init, 1234);
  EXPECT_EQ(g_proc.initCalls, 1);
}

TEST_F(Dialogs, KeysOfTheDialogManager) {
  const struct {
    std::vector<int> keys;
    int result;
  } cases[] = {
      {{VK_RETURN}, 1},                  // the focus on the check box: the default button
      {{VK_ESCAPE}, IDCANCEL},
      {{VK_TAB, VK_RETURN}, 10},         // the focused push button
      {{VK_TAB, VK_TAB, VK_RETURN}, 1},
      {{VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, 1},  // round to the check box
      {{VK_SHIFT, VK_TAB, VK_TAB, VK_RETURN}, 10},  // backwards: OK, then Apply
  };
  for (const auto& c : cases) {
    // Each round opens a new dialog, so the log starts empty again.
    g_proc = ProcLog{};
    int result = Run([&](HWND dlg) {
      ASSERT_NE(dlg, 0);
      // The starting point for the key counts: one Tab leads to Apply, two to OK, and three back
      // to the check box.
      EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 11));
      for (int k : c.keys) {
        if (k == VK_SHIFT) {
          // Shift is only pressed, not released, so that it still counts as held when the Tabs
          // after it are handled.
          desk.Host().InjectKey(host::EventType::KeyDown, VK_SHIFT);
        } else {
          desk.QueueKey(k);
        }
      }
    });
    // Lets go of Shift after the dialog has ended; left down, it would turn the Tabs of the next
    // round backwards.
    desk.Host().InjectKey(host::EventType::KeyUp, VK_SHIFT);
    desk.PumpUntilIdle();
    EXPECT_EQ(result, c.result) << c.keys.size() << " keys, first " << c.keys[0];
  }
}

TEST_F(Dialogs, AccessLettersAndClicksPressButtons) {
  // "A" is the access letter of "&Apply", which has id 10. It works without Alt because the focus
  // is on a check box, which takes no text.
  int result = Run([&](HWND) { desk.Host().InjectText("a"); });
  EXPECT_EQ(result, 10);
  g_proc = ProcLog{};
  result = Run([&](HWND dlg) {
    HWND check = GetDlgItem(dlg, 11);
    HWND ok = GetDlgItem(dlg, 1);
    // The clicks are queued in order: the first toggles the check box, and the second ends the
    // dialog while the box is still checked.
    desk.QueuePress(check, 3, 3);
    desk.QueueRelease(check, 3, 3);
    desk.QueuePress(ok, 5, 5);
    desk.QueueRelease(ok, 5, 5);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(g_proc.checkAtEnd, 1) << "the check box toggled itself";
  // The check box notifies its owner too, so its id stands before that of OK.
  EXPECT_EQ(g_proc.commands, (std::vector<WPARAM>{11, 1}));
}

TEST_F(Dialogs, EndedInInitDialogReturnsAtOnce) {
  g_proc.endInInit = true;
  // No callback is needed, since the dialog ends before it ever waits for input. 77 is the value
  // given to EndDialog in WM_INITDIALOG.
  EXPECT_EQ(DialogBoxParam(kProgramInstance, "DLGTEST", owner, TestDlgProc, 0), 77);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(OpenPopup(false), 0);
}

// With no procedure to call EndDialog, the default handling has to end the dialog with the id of
// the command.
TEST_F(Dialogs, WithoutAProcedureOkAndCancelEndIt) {
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    int result = -99;
    desk.WithModal([&] { desk.QueueKey(key); },
              [&] { result = DialogBoxParam(kProgramInstance, "DLGTEST", owner, nullptr, 0); });
    EXPECT_EQ(result, key == VK_RETURN ? IDOK : IDCANCEL);
  }
}

TEST_F(Dialogs, MissingTemplatesAndModelessDialogs) {
  // Failure looks different in the two calls: -1 from the modal one, whose 0 could be a real
  // result, and a null window from the modeless one.
  EXPECT_EQ(DialogBoxParam(kProgramInstance, "NO_SUCH_DIALOG", owner, nullptr, 0), -1);
  EXPECT_EQ(CreateDialogParam(kProgramInstance, "NO_SUCH_DIALOG", owner, nullptr, 0), 0);
  HWND dlg = CreateDialogParam(kProgramInstance, "DLGTEST", owner, TestDlgProc, 5);
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(g_proc.init, 5);
  EXPECT_FALSE(IsWindowVisible(dlg));  // the template has no WS_VISIBLE
  // Unlike a modal dialog, a modeless one leaves its owner enabled.
  EXPECT_TRUE(IsWindowEnabled(owner));
  ShowWindow(dlg, SW_SHOW);
  // For a modeless dialog EndDialog only hides the window, so it still has to be destroyed. Once
  // it is gone, the same call fails.
  EXPECT_TRUE(EndDialog(dlg, 3));
  EXPECT_FALSE(IsWindowVisible(dlg));
  DestroyWindow(dlg);
  EXPECT_FALSE(EndDialog(dlg, 3));
}

TEST_F(Dialogs, TheAboutBoxFromTheProgramsTemplate) {
  const res::DialogTemplate* about = res::FindDialog("ABOUT");
  ASSERT_NE(about, nullptr);
  // Taken before the box opens and compared after it closes, so any font, brush or bitmap it
  // leaves behind shows up.
  const gdi::ObjectCounts before = gdi::LiveObjects();
  gdi::Surface pic;
  RECT textBox{}, iconBox{}, frameBox{}, okBox{};
  int result = -99;
  bool grey = false;
  desk.WithModal(
      [&] {
        HWND dlg = OpenPopup(false);
        ASSERT_NE(dlg, 0);
        char title[64] = "";
        GetWindowText(dlg, title, sizeof title);
        EXPECT_STREQ(title, "About Windows Trelvio");
        // The picture is kept, together with the rectangles below, because the window no longer
        // exists when the colours are counted.
        pic = Shown(dlg);
        POINT o = user::ClientOriginOnSurface(dlg);
        // Maps a control to the picture, which includes the frame, by measuring from the window's
        // outer corner and not from the client area.
        auto onPic = [&](HWND c) {
          RECT r;
          GetWindowRect(c, &r);
          RECT w;
          GetWindowRect(dlg, &w);
          return RECT{static_cast<int16_t>(r.left - w.left), static_cast<int16_t>(r.top - w.top),
                      static_cast<int16_t>(r.right - w.left),
                      static_cast<int16_t>(r.bottom - w.top)};
        };
        okBox = onPic(GetDlgItem(dlg, IDOK));
        RECT client;
        GetClientRect(dlg, &client);
        // A point near the bottom left corner of the client area, clear of the text and the
        // button, shows the bare background.
        grey = gdi::ToColorRef(pic.At(o.x + 2, o.y + client.bottom - 3)) == RGB(192, 192, 192);
        // The three statics, by their kinds.
        HWND text = 0, icon = 0, frame = 0;
        for (HWND c : user::DialogControls(dlg)) {
          LONG style = GetWindowLong(c, GWL_STYLE) & 0x0F;
          // Statics without an id carry -1, which reads as 0xFFFF when the id is kept in 16 bits;
          // either form is accepted and controls with a real id are skipped.
          if (GetDlgCtrlID(c) != 0xFFFF && GetDlgCtrlID(c) != -1) continue;
          if (style == SS_CENTER) text = c;
          if (style == SS_ICON) icon = c;
          if (style == SS_BLACKFRAME) frame = c;
        }
        // All three must be found, or the rectangles would stay empty and the counts below would
        // say nothing about them.
        ASSERT_TRUE(text && icon && frame);
        textBox = onPic(text);
        iconBox = onPic(icon);
        frameBox = onPic(frame);
        desk.QueueKey(VK_RETURN);
      },
      [&] { result = DialogBoxParam(kProgramInstance, "ABOUT", owner, nullptr, 0); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(gdi::LiveObjects(), before) << "the box's fonts and faces are gone with it";
  ASSERT_GT(pic.width, 0);
  test::SavePicture(pic, "dialogs_about", 4);
  EXPECT_TRUE(grey) << "a BWCC dialog is light grey";
  // The notice is written over the shaded panel, which lies behind it.
  EXPECT_GT(dlgtest::CountColour(pic, textBox, RGB(0, 0, 0)), 30);
  // The icon shows its colours inside the black frame's area.
  int coloured = 0;
  // Bright and dark green, cyan, red and yellow. Black, white and grey are left out because the
  // frame and the background would supply them without any icon.
  for (COLORREF c : {RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 0), RGB(255, 255, 0),
                     RGB(0, 128, 0), RGB(0, 128, 128), RGB(128, 0, 0), RGB(128, 128, 0)})
    coloured += dlgtest::CountColour(pic, iconBox, c);
  EXPECT_GT(coloured, 50);
  // Looks for the outline itself: black pixels within the frame's area.
  EXPECT_GT(dlgtest::CountColour(pic, frameBox, RGB(0, 0, 0)), 20);
  // BWCC's OK face: the green tick.
  EXPECT_GT(dlgtest::CountColour(pic, okBox, RGB(0, 255, 0)) +
                dlgtest::CountColour(pic, okBox, RGB(0, 128, 0)),
            10);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
