/*
 * Drives the Borland-style controls and the message boxes with simulated mouse and keyboard input
 * on a test desktop, then checks the pixels they show, the WM_COMMAND messages their owner hears
 * and the capture they hold. Controls are made as children of the fixture's owner window and the
 * desk is pumped until idle, so painting is done before a pixel is read. Message boxes block their
 * caller, so their checks and the input that ends them run in a callback while the box waits. The
 * owner's message log grows until a test clears it.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi_services.h"
#include "platform/kernel/resources.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/dialogs/message_box.h"
#include "tests/dialogs/dialogs_fixture.h"

using namespace win;

namespace {

using dlgtest::DialogsTest;

constexpr COLORREF kBlack = RGB(0, 0, 0), kGrey = RGB(192, 192, 192), kWhite = RGB(255, 255, 255);

class Bwcc : public DialogsTest {
 protected:
  // Makes a visible child of the owner at client coordinates x, y. For a child window the menu
  // argument of CreateWindow carries the control id, which later comes back as the wParam of
  // WM_COMMAND.
  HWND Child(const char* cls, const char* text, LONG style, int id, int x, int y, int w, int h) {
    HWND c = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, owner,
                          static_cast<HMENU>(id), kProgramInstance, nullptr);
    // The first paint is still pending here; without the pump the pixel checks could read the
    // owner's background.
    desk.PumpUntilIdle();
    return c;
  }
  // The control's pixels as shown, in its own client coordinates.
  COLORREF At(HWND c, int x, int y) { return desk.Pixel(c, x, y); }
  // Whether the control shows the picture of a bitmap resource at its top-left.
  bool ShowsBitmap(HWND c, int resource) {
    const res::Picture* p = res::FindPicture(res::Kind::Bitmap, MAKEINTRESOURCE(resource));
    // A missing resource counts as not shown, so a wrong id fails the test instead of comparing
    // nothing.
    if (!p) return false;
    // The picture's pixels are stored row by row from the top: in one 11 wide, the pixel at x 3, y
    // 2 is element 2 * 11 + 3 = 25. Both sides are compared in the picture's own pixel format.
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x)
        if (gdi::ToPixel(At(c, x, y)) != p->rgb[static_cast<size_t>(y) * p->width + x]) return false;
    return true;
  }
  // Pairs of control id and notification code, in the order the owner heard them. Reading does not
  // clear the log, so a test that loops must clear it at the start of each round.
  std::vector<std::pair<WPARAM, WORD>> Notifications() {
    std::vector<std::pair<WPARAM, WORD>> out;
    for (const auto& h : HeardOf(WM_COMMAND)) out.emplace_back(h.wParam, h.code());
    return out;
  }
};

// The control id picks the face: id + 1000 is the raised picture and id + 3000 the pressed one, so
// button 951 shows 1951 at rest and 3951 while held.
TEST_F(Bwcc, CaptionButtonFacesComeFromTheBitmapsOfTheirIds) {
  for (int id : {951, 952, 953}) {
    // Each round expects exactly one notification, so those of the round before must go.
    dlgtest::Log().clear();
    HWND b = Child("BorBtn", "*", BS_PUSHBUTTON, id, 20, 20, 11, 11);
    EXPECT_TRUE(ShowsBitmap(b, id + 1000)) << id;
    desk.Press(b, 5, 5);
    EXPECT_TRUE(ShowsBitmap(b, id + 3000)) << id << " pressed";
    EXPECT_TRUE(Notifications().empty()) << "nothing before the release";
    desk.Release(b, 5, 5);
    EXPECT_TRUE(ShowsBitmap(b, id + 1000)) << id << " released";
    EXPECT_EQ(Notifications(), (std::vector<std::pair<WPARAM, WORD>>{{id, BN_CLICKED}}));
    if (id == 951) test::SavePicture(desk.Snapshot(owner), "dialogs_caption_button", 8);
    // The next round puts its button at the same place, so this one has to be gone first.
    DestroyWindow(b);
  }
}

TEST_F(Bwcc, AReleaseOutsideNotifiesNothingAndTheFaceFollowsTheMouse) {
  HWND b = Child("BorBtn", "*", BS_PUSHBUTTON, 951, 20, 20, 11, 11);
  desk.Press(b, 5, 5);
  // The button is 11 pixels wide, so x = 30 is outside it. The move still reaches the button
  // because it captured the mouse at the press.
  desk.Move(b, 30, 5);
  EXPECT_TRUE(ShowsBitmap(b, 1951)) << "the pointer left: the face comes up";
  desk.Move(b, 4, 4);
  EXPECT_TRUE(ShowsBitmap(b, 3951)) << "back inside: pressed again";
  // Leaves a second time, now past the left and bottom edges, so that the release lands outside.
  desk.Move(b, -3, 40);
  desk.Release(b, -3, 40);
  EXPECT_TRUE(Notifications().empty());
  // The capture must end even when the release is no click, or later mouse input would keep going
  // to this button.
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_TRUE(ShowsBitmap(b, 1951));
}

// Another program takes the input while the button is held: it comes up, lets the
// pointer go, and the release that follows is no click.
TEST_F(Bwcc, AHeldButtonLetsGoWhenAnotherProgramTakesTheInput) {
  // Input can be lost in two ways, which reach the button by different events but must have the
  // same outcome.
  const struct {
    const char* what;
    bool focus;  // the focus to another program, else the pointer by its grab
  } cases[] = {{"the focus", true}, {"the pointer", false}};
  for (const auto& c : cases) {
    dlgtest::Log().clear();
    HWND b = Child("BorBtn", "*", BS_PUSHBUTTON, 951, 20, 20, 11, 11);
    desk.Focus(owner);
    desk.Press(b, 5, 5);
    // Without a capture to begin with, the checks for its loss below would pass and prove nothing.
    ASSERT_EQ(GetCapture(), b) << c.what;
    if (c.focus) {
      desk.Host().InjectFocus(0);
    } else {
      desk.Host().InjectInputTaken();
    }
    desk.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), 0) << c.what;
    // The capture is kept at two levels, the window one read by GetCapture and the host's pointer
    // grab; both have to be let go.
    EXPECT_EQ(desk.Host().GrabbingWindow(), 0u) << c.what;
    EXPECT_TRUE(ShowsBitmap(b, 1951)) << c.what << ": the face is up";
    // The face is already up and the capture gone, so this release over the button has no press to
    // complete.
    desk.Release(b, 5, 5);
    EXPECT_TRUE(Notifications().empty()) << c.what;
    DestroyWindow(b);
  }
}

// The order matters: an owner that handles only BN_CLICKED still acts once on a double click, and
// the second notification follows it.
TEST_F(Bwcc, ADoubleClickNotifiesAClickThenADoubleClick) {
  HWND b = Child("BorBtn", "*", BS_PUSHBUTTON, 953, 20, 20, 11, 11);
  desk.DoubleClick(b, 5, 5);
  EXPECT_EQ(Notifications(), (std::vector<std::pair<WPARAM, WORD>>{{953, BN_CLICKED},
                                                                   {953, BN_DOUBLECLICKED}}));
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Bwcc, ButtonsWithoutFacesAreDrawnWithTheirTextAndOneIsOk) {
  // IDOK is 1, the id that gets the tick. Its text is "Button" to show that the id and not the
  // caption brings the tick.
  HWND ok = Child("BorBtn", "Button", BS_DEFPUSHBUTTON, IDOK, 10, 10, 64, 26);
  HWND other = Child("BorBtn", "&Help", BS_PUSHBUTTON, 50, 90, 10, 64, 26);
  test::SavePicture(desk.Snapshot(owner), "dialogs_borbtn", 4);
  // Black outlines, a white bevel on the grey face; the default one outlined twice.
  EXPECT_EQ(At(ok, 0, 0), kBlack);
  // One pixel in from the corner tells the two apart: the default button has its second outline
  // there, the other one already its bevel.
  EXPECT_EQ(At(ok, 1, 1), kBlack);
  EXPECT_EQ(At(other, 1, 1), kWhite);
  EXPECT_EQ(At(other, 5, 12), kGrey);
  // Id 1 shows BWCC's green tick whatever its text; other buttons have none.
  RECT all{0, 0, 64, 26};
  // Counts strongly green pixels, with green above 100 and red and blue below 50. That takes in
  // both bright and dark green but leaves out the grey face, whose three parts are all 192.
  int green = 0, greenOther = 0;
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 64; ++x) {
      COLORREF c = At(ok, x, y), d = At(other, x, y);
      green += GetGValue(c) > 100 && GetRValue(c) < 50 && GetBValue(c) < 50;
      greenOther += GetGValue(d) > 100 && GetRValue(d) < 50 && GetBValue(d) < 50;
    }
  (void)all;
  EXPECT_GT(green, 10);
  EXPECT_EQ(greenOther, 0);
  desk.Click(other, 30, 13);
  EXPECT_EQ(Notifications(), (std::vector<std::pair<WPARAM, WORD>>{{50, BN_CLICKED}}));
}

TEST_F(Bwcc, CheckBoxesToggleThemselvesThenNotify) {
  // An auto check box flips its own state on a click; the owner does not have to set it.
  HWND box = Child("BorCheck", "Always on Top", BS_AUTOCHECKBOX | WS_TABSTOP, 201, 5, 60, 115, 20);
  HFONT font = CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  // A nonzero lParam asks for a redraw at once, and the pump lets it finish before the pixels are
  // read.
  SendMessage(box, WM_SETFONT, font, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
  // The owner reads the state as it hears of the click: it has already changed.
  desk.Click(box, 5, 10);
  auto heard = HeardOf(WM_COMMAND);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].wParam, 201);
  EXPECT_EQ(heard[0].code(), BN_CLICKED);
  // The check state was noted while the owner handled the message, so 1 here proves that the
  // toggle came before the notification.
  EXPECT_EQ(heard[0].check, 1);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
  test::SavePicture(desk.Snapshot(owner), "dialogs_borcheck", 6);
  // The tick: green inside the box.
  int green = 0;
  // Only the first 14 columns are searched, where the box is. The tick may use dark or bright
  // green, so either counts.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 14; ++x) green += At(box, x, y) == RGB(0, 128, 0) || At(box, x, y) == RGB(0, 255, 0);
  EXPECT_GT(green, 5);
  // The text lies right of the box, drawn over the owner's grey.
  int ink = 0;
  // Starts at column 16, clear of the box, so that its black outline is not counted as text.
  for (int y = 0; y < 20; ++y)
    for (int x = 16; x < 115; ++x) ink += At(box, x, y) == kBlack;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(At(box, 110, 1), kGrey);

  // x = 30 is on the text and not in the box: a click on the label toggles too.
  desk.Click(box, 30, 10);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
  int greenAfter = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 14; ++x) greenAfter += At(box, x, y) == RGB(0, 128, 0) || At(box, x, y) == RGB(0, 255, 0);
  // No green may be left, which shows that clearing the state also repaints the box.
  EXPECT_EQ(greenAfter, 0);
  // Setting the state draws it and notifies nobody; a release outside toggles nothing.
  dlgtest::Log().clear();
  SendMessage(box, BM_SETCHECK, 1, 0);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
  desk.Press(box, 5, 10);
  // The control is 115 wide, so x = 200 is well outside and the press is dropped.
  desk.Release(box, 200, 10);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
  EXPECT_TRUE(Notifications().empty());
  // The window goes before the font, since a control does not own the font given by WM_SETFONT and
  // may use it until it is destroyed.
  DestroyWindow(box);
  DeleteObject(font);
}

// Dark grey along the top and left and white along the bottom and right make the panel look
// sunken.
TEST_F(Bwcc, TheShadedPanelIsRecessedAndLetsClicksThrough) {
  HWND shade = Child("BorShade", "", 1, 101, 10, 10, 80, 50);
  EXPECT_EQ(At(shade, 0, 0), RGB(128, 128, 128));
  EXPECT_EQ(At(shade, 40, 0), RGB(128, 128, 128));
  EXPECT_EQ(At(shade, 0, 25), RGB(128, 128, 128));
  EXPECT_EQ(At(shade, 79, 49), kWhite);
  EXPECT_EQ(At(shade, 79, 25), kWhite);
  EXPECT_EQ(At(shade, 40, 49), kWhite);
  EXPECT_EQ(At(shade, 40, 25), kGrey);
  desk.Click(shade, 40, 25);
  auto presses = HeardOf(WM_LBUTTONDOWN);
  ASSERT_EQ(presses.size(), 1u);
  // The owner hears the press in its own coordinates: the panel stands at 10, 10, so 40, 25 inside
  // it becomes 50, 35.
  EXPECT_EQ(MAKEPOINT(presses[0].lParam), (POINT{50, 35}));
}

TEST_F(Bwcc, ControlsFreeTheirFacesWithTheWindow) {
  // Counted before the controls exist, so everything they create has to be freed again for the
  // counts to match.
  gdi::ObjectCounts before = gdi::LiveObjects();
  HWND b = Child("BorBtn", "*", BS_PUSHBUTTON, 952, 20, 20, 11, 11);
  HWND c = Child("BorCheck", "x", BS_AUTOCHECKBOX, 202, 5, 60, 115, 20);
  // Repeated clicks make a leak per repaint or per toggle show up, not only one per window.
  for (int i = 0; i < 20; ++i) {
    desk.Click(c, 5, 10);
    desk.Click(b, 5, 5);
  }
  DestroyWindow(b);
  DestroyWindow(c);
  desk.PumpUntilIdle();
  EXPECT_EQ(gdi::LiveObjects(), before);
}

// ---- Message boxes ----

class MessageBoxes : public Bwcc {
 protected:
  // Shows a box; `during` gets it once it waits, and ends it.
  int Show(HWND boxOwner, const char* text, const char* caption, UINT flags,
           const std::function<void(HWND)>& during, bool bwccLook = true) {
    // A value that the checks never expect, so a box that did not run cannot pass for one that was
    // answered.
    int result = -99;
    // The first function runs while the box waits for input, the second opens it and blocks until
    // it ends. The result is therefore set only after `during` has returned.
    desk.WithModal([&] { during(OpenPopup(false)); },
              [&] {
                result = bwccLook ? BWCCMessageBox(boxOwner, text, caption, flags)
                                  : MessageBox(boxOwner, text, caption, flags);
              });
    return result;
  }
  // The window rectangle in screen coordinates, frame and caption included.
  static RECT Outer(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
  }
};

// The box has only an OK button, so Escape must return IDOK as well, not IDCANCEL.
TEST_F(MessageBoxes, EnterEscapeAndAClickOnOkEndIt) {
  const char* text = "The Maximum number of\rfiles (8) has been reached.";
  for (int way = 0; way < 3; ++way) {
    bool ownerDisabled = false;
    int result = Show(owner, text, "ZivuVidod Full", MB_ICONEXCLAMATION, [&](HWND box) {
      ASSERT_NE(box, 0);
      // Has to be read while the box is up: the owner is disabled only for that time and is
      // enabled again before the call returns.
      ownerDisabled = !IsWindowEnabled(owner);
      if (way == 0) desk.QueueKey(VK_RETURN);
      if (way == 1) desk.QueueKey(VK_ESCAPE);
      if (way == 2) {
        HWND ok = GetDlgItem(box, IDOK);
        desk.QueuePress(ok, 10, 10);
        desk.QueueRelease(ok, 10, 10);
      }
    });
    EXPECT_EQ(result, IDOK) << way;
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(OpenPopup(false), 0);
  }
}

TEST_F(MessageBoxes, CentredOnTheScreenWithoutAnOwnerElseOverIt) {
  RECT alone{}, over{};
  Show(0, "Trelvio is already running", "Note", MB_OK | MB_ICONSTOP, [&](HWND box) {
    alone = Outer(box);
    char title[32] = "";
    GetWindowText(box, title, sizeof title);
    EXPECT_STREQ(title, "Note");
    desk.QueueKey(VK_RETURN);
  });
  // The screen's centre is at 320, 240. One pixel of slack allows for halving an odd width or
  // height.
  EXPECT_NEAR((alone.left + alone.right) / 2, 320, 1);
  EXPECT_NEAR((alone.top + alone.bottom) / 2, 240, 1);
  Show(owner, "Trelvio is already running", "Note", MB_OK | MB_ICONSTOP, [&](HWND box) {
    over = Outer(box);
    desk.QueueKey(VK_RETURN);
  });
  RECT o = Outer(owner);
  EXPECT_NEAR((over.left + over.right) / 2, (o.left + o.right) / 2, 1);
  EXPECT_NEAR((over.top + over.bottom) / 2, (o.top + o.bottom) / 2, 1);
}

// A box of no window (a second copy's note) opens above a window that stays on top, here
// or in another copy; a box of a window stays with its owner, on top only with it.
TEST_F(MessageBoxes, ABoxOfNoWindowOpensAboveWindowsOnTop) {
  // Covers 160 to 480 across and 120 to 360 down, so its centre is also 320, 240, where a box
  // without an owner opens. The two must overlap for the stacking check to mean something.
  HWND pinned = CreateWindowEx(WS_EX_TOPMOST, "DialogsOwner", "Pinned", WS_POPUP | WS_VISIBLE,
                               160, 120, 320, 240, 0, 0, kProgramInstance, nullptr);
  ASSERT_NE(pinned, 0);
  desk.PumpUntilIdle();
  const struct {
    const char* what;
    HWND boxOwner;
    bool onTop;
  } cases[] = {{"no owner", 0, true}, {"an owner not on top", owner, false}};
  for (const auto& c : cases) {
    bool boxOnTop = false;
    HWND atCentre = 0, box = 0;
    Show(c.boxOwner, "Trelvio is already running", "Note", MB_OK | MB_ICONSTOP, [&](HWND b) {
      box = b;
      boxOnTop = desk.HostState(b)->params.topmost;
      RECT r = Outer(b);
      // Asks the host which window is uppermost at the box's centre, since the stacking order is
      // the host's.
      host::WindowId top = desk.Host().TopWindowAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      // Turns the host's id back into one of the two windows of interest; 0 stands for anything
      // else.
      atCentre = top == user::HostWindow(b) ? b : top == user::HostWindow(pinned) ? pinned : 0;
      desk.QueueKey(VK_RETURN);
    });
    EXPECT_EQ(boxOnTop, c.onTop) << c.what;
    // A box that is not on top may be covered by the pinned window, so its place at the centre is
    // left unchecked.
    if (c.onTop) {
      EXPECT_EQ(atCentre, box) << c.what;
    }
  }
  DestroyWindow(pinned);
}

TEST_F(MessageBoxes, TheTextKeepsItsLineBreaksAndTabsAndTheIconShows) {
  const char* note = "The maximum number of\rapplications that can be added is:\r\t8";
  gdi::Surface pic;
  RECT textRect{}, iconRect{}, boxRect{};
  int lineHeight = 0, avg = 0;
  Show(owner, note, "Note", MB_ICONHAND, [&](HWND box) {
    pic = Shown(box);
    boxRect = Outer(box);
    for (HWND c : user::DialogControls(box)) {
      // The low four bits of a static's style hold its kind, which tells the icon from the text
      // without knowing their ids.
      LONG kind = GetWindowLong(c, GWL_STYLE) & 0x0F;
      RECT r = Outer(c);
      // Moves the rectangle from screen coordinates to those of the box's picture, whose origin is
      // the window's outer corner.
      OffsetRect(&r, -boxRect.left, -boxRect.top);
      if (kind == SS_ICON) iconRect = r;
      if (kind == SS_LEFT) textRect = r;
    }
    HDC dc = GetDC(box);
    // Text is measured in the font the box itself uses; the device context's default font would
    // give another line height and tab width.
    HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(SendMessage(box, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    lineHeight = tm.tmHeight;
    avg = tm.tmAveCharWidth;
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    desk.QueueKey(VK_RETURN);
  });
  ASSERT_GT(pic.width, 0);
  test::SavePicture(pic, "dialogs_message_box_note", 3);
  // Three lines: the text is three lines high and the icon 32 x 32.
  EXPECT_EQ(textRect.bottom - textRect.top, 3 * lineHeight);
  EXPECT_EQ(iconRect.right - iconRect.left, 32);
  int red = dlgtest::CountColour(pic, iconRect, RGB(255, 0, 0)) +
            dlgtest::CountColour(pic, iconRect, RGB(128, 0, 0));
  EXPECT_GT(red, 100) << "the stop sign";
  // The "8" after the tab starts at the first tab stop: 8 average characters in.
  int firstInk = 9999;
  // Looks only at the third line, where the "8" stands alone after the tab.
  for (int y = textRect.top + 2 * lineHeight + 3; y < textRect.bottom; ++y)  // below descenders
    for (int x = textRect.left; x < textRect.right; ++x)
      if (gdi::ToColorRef(pic.At(x, y)) == kBlack) firstInk = std::min(firstInk, x - textRect.left);
  EXPECT_GE(firstInk, 8 * avg);
  // Two pixels are allowed for the blank column a digit may have at its left. With no ink found,
  // firstInk stays 9999 and fails here.
  EXPECT_LE(firstInk, 8 * avg + 2);
}

TEST_F(MessageBoxes, AmpersandsInTheTextAreShownAsGivenAndMarkNoAccessLetter) {
  const char* text = "Fish && Chips &Now";
  std::string shown;
  int result = Show(owner, text, "Note", MB_OKCANCEL, [&](HWND box) {
    for (HWND c : user::DialogControls(box)) {
      // The flags ask for no icon, so once the two buttons are skipped the text is the control
      // left.
      if (GetDlgCtrlID(c) == IDOK || GetDlgCtrlID(c) == IDCANCEL) continue;
      char buffer[64] = "";
      GetWindowText(c, buffer, sizeof buffer);
      shown = buffer;
    }
    // Cancel takes the focus; "N" must not move it on to OK as an access letter would.
    desk.QueueKey(VK_TAB);
    // If "N" were an access letter, the static could not take the focus and would pass it on to
    // OK; Return would then give IDOK instead of IDCANCEL.
    desk.Host().InjectText("n");
    desk.QueueKey(VK_RETURN);
  });
  EXPECT_EQ(shown, text);
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MessageBoxes, ZivuVidodFullLooksAsBwccDrawsIt) {
  gdi::Surface pic;
  int result = Show(owner, "The Maximum number of\rfiles (8) has been reached.", "ZivuVidod Full",
                    MB_ICONEXCLAMATION, [&](HWND box) {
                      pic = Shown(box);
                      desk.QueueKey(VK_RETURN);
                    });
  EXPECT_EQ(result, IDOK);
  test::SavePicture(pic, "dialogs_message_box_full", 3);
  RECT all{0, 0, static_cast<int16_t>(pic.width), static_cast<int16_t>(pic.height)};
  // A third of the whole picture is enough to prove the background while leaving room for caption,
  // text, icon and button.
  EXPECT_GT(dlgtest::CountColour(pic, all, kGrey), pic.width * pic.height / 3) << "BWCC grey";
  EXPECT_GT(dlgtest::CountColour(pic, all, RGB(255, 255, 0)) +
                dlgtest::CountColour(pic, all, RGB(128, 128, 0)),
            50)
      << "the exclamation sign";
}

TEST_F(MessageBoxes, TheStandardBoxIsWhiteWithAStandardButton) {
  gdi::Surface pic;
  int result = Show(owner, "Plain text", "Standard", MB_OK, [&](HWND box) {
    pic = Shown(box);
    desk.QueueKey(VK_ESCAPE);
  }, false);
  EXPECT_EQ(result, IDOK);
  test::SavePicture(pic, "dialogs_message_box_standard", 3);
  RECT all{0, 0, static_cast<int16_t>(pic.width), static_cast<int16_t>(pic.height)};
  EXPECT_GT(dlgtest::CountColour(pic, all, kWhite), pic.width * pic.height / 3);
}

TEST(MessageBoxLayout, SizedToTheTextWithTheButtonCentredBelow) {
  // A text of 200 by 39 with an icon, one button of 64 by 26, a gap of 7 and a caption 50 wide.
  // The margin is 14, so the text starts at 60 and the client area is 274 wide.
  user::MessageBoxLayout l = user::LayoutMessageBox(200, 39, true, 1, 64, 26, 7, 50);
  EXPECT_EQ(l.icon, (RECT{14, 14, 46, 46}));
  EXPECT_EQ(l.text.left, 14 + 32 + 14);
  EXPECT_EQ(l.text.right - l.text.left, 200);
  EXPECT_EQ(l.clientWidth, 60 + 200 + 14);
  EXPECT_EQ((l.buttons.left + l.buttons.right) / 2, l.clientWidth / 2);
  // The text is taller than the icon, 39 against 32, so it sets the row's height: the button
  // starts at 67, ends at 93, and the client area is 107 high.
  EXPECT_EQ(l.buttons.top, 14 + 39 + 14);
  EXPECT_EQ(l.clientHeight, l.buttons.bottom + 14);
  // A one-line text sits in the middle of the icon's height.
  user::MessageBoxLayout one = user::LayoutMessageBox(100, 13, true, 1, 64, 26, 7, 50);
  // 32 - 13 leaves 19, halved to 9 in whole numbers, so the text starts at 23.
  EXPECT_EQ(one.text.top, 14 + (32 - 13) / 2);
  // A long caption widens the box.
  user::MessageBoxLayout wide = user::LayoutMessageBox(20, 13, false, 1, 64, 26, 7, 300);
  // The caption needs 300 plus a margin of 14 on both sides, far more than the text of 20 would
  // ask for.
  EXPECT_GE(wide.clientWidth, 300 + 28);
  EXPECT_EQ(wide.icon, (RECT{}));
}

}  // namespace
