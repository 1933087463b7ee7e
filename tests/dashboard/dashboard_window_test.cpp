// The dashboard's window: its place and layout, the painted caption, the size toggle, the
// popup menu, the right button and Always on Top.
#include <gtest/gtest.h>

#include "app/run_line.h"
#include "dashboard_fixture.h"
#include "platform/user/menus/menu_model.h"

namespace dash {
namespace {

using win::RGB;
// Checks one open dashboard from the outside: screen rectangles, painted pixels, the texts and
// commands of its menu, and what reaches the settings stores. Input goes in as real clicks on the
// test desktop or as messages sent straight to the window. Menus and the About box run their own
// loops, so those tests pass two functions to WithModal: one that acts while the box or menu is
// open, and one that opens it. The expected numbers come from a 320 by 100 client area inside a
// one-pixel border, 180 rows high when tall.
constexpr win::COLORREF kNavy = RGB(0, 0, 128);
constexpr win::COLORREF kWhite = RGB(255, 255, 255);
constexpr win::COLORREF kBlack = RGB(0, 0, 0);
constexpr win::COLORREF kGrey = RGB(128, 128, 128);

// The item texts of the open popup menu, with "&" put back before the access letter.
std::vector<std::string> OpenMenuTexts() {
  // The test is given no handle for the open menu, so it tries each 16-bit value from 1. The
  // counter is an int because a 16-bit one would wrap and never pass 0xFFFF.
  for (int h = 1; h <= 0xFFFF; ++h) {
    const auto* items = user::FindMenu(static_cast<win::HMENU>(h));
    // The dashboard's menu is recognised by its nine entries, two separators included. Adding or
    // removing an entry means changing this count here and in OpenMenuIds, or both return an empty
    // list.
    if (!items || items->size() != 9) continue;
    std::vector<std::string> texts;
    for (const user::MenuItem& item : *items) {
      if (item.Separator()) {
        texts.push_back("-");
        continue;
      }
      std::string t = item.text.shown;
      // A negative underline means there is no access letter. Otherwise the mark goes in before
      // that index: "Maximize" with 2 gives "Ma&ximize".
      if (item.text.underline >= 0) t.insert(static_cast<size_t>(item.text.underline), "&");
      texts.push_back(t);
    }
    return texts;
  }
  return {};
}

// Finds the menu as OpenMenuTexts does and lists the command ids in menu order, with 0 for a
// separator so that positions match the texts.
std::vector<win::UINT> OpenMenuIds() {
  for (int h = 1; h <= 0xFFFF; ++h) {
    const auto* items = user::FindMenu(static_cast<win::HMENU>(h));
    if (!items || items->size() != 9) continue;
    std::vector<win::UINT> ids;
    for (const user::MenuItem& item : *items) ids.push_back(item.Separator() ? 0 : item.id);
    return ids;
  }
  return {};
}

// The open menu's host window, found as the one popup-menu window.
const host::HeadlessHost::WindowState* OpenMenuWindow(test::TestDesktop& desk) {
  for (host::WindowId id : desk.Host().Windows()) {
    const auto* w = desk.Host().Window(id);
    // A hidden popup window may still be in the host's list, so only one that is showing counts.
    if (w && w->params.popupMenu && w->state != host::ShowState::Hidden) return w;
  }
  return nullptr;
}

// Adds helpers that open the menu or the About box, look at it, and end it again so that the test
// can go on.
class DashboardWindow : public DashboardTest {
 protected:
  // Opens the menu with a click on the system box, records it, and ends it with keys.
  std::vector<std::string> MenuThenKeys(std::vector<int> keys, win::POINT* at = nullptr) {
    std::vector<std::string> texts;
    // A second click at once would be a double-click, which closes the window.
    desk.Host().AdvanceClock(1000);
    desk.WithModal(
        [&] {
          // The texts are read before any key is queued, since a key can end the menu and its
          // items could then no longer be found.
          texts = OpenMenuTexts();
          if (const auto* m = OpenMenuWindow(desk); m && at)
            *at = win::POINT{static_cast<int16_t>(m->params.x), static_cast<int16_t>(m->params.y)};
          for (int key : keys) desk.QueueKey(key);
        },
        [&] { desk.Click(wnd->SysButton->HWindow, 5, 5); });
    return texts;
  }
  std::vector<std::string> MenuThenKey(int key, win::POINT* at = nullptr) {
    return MenuThenKeys({key}, at);
  }
  // Whether action opens the About box (which is then closed with Escape).
  bool OpensAbout(const std::function<void()>& action) {
    // Stays false unless a window with the About title is found while the action runs, so an
    // action that opens nothing gives false.
    bool seen = false;
    desk.WithModal(
        [&] {
          seen = win::FindWindow(nullptr, "About Windows Trelvio") != 0;
          desk.QueueKey(win::VK_ESCAPE);
        },
        action);
    return seen;
  }
  // Sent straight to the dashboard, so the point is in its client coordinates and may lie outside
  // it, which a real click on the window could not do. MAKELPARAM packs x and y into 16 bits each:
  // -1 travels as 0xFFFF.
  void RightPress(int x, int y) {
    win::SendMessage(H(), win::WM_RBUTTONDOWN, win::MK_RBUTTON, win::MAKELPARAM(x, y));
  }
  void RightRelease(int x, int y) {
    win::SendMessage(H(), win::WM_RBUTTONUP, 0, win::MAKELPARAM(x, y));
  }
};

TEST_F(DashboardWindow, OpensAtItsDefaultPlaceWithItsLayout) {
  Open();
  // On the 640-pixel screen the default left is 640 / 2 - 61 = 259. The window is 322 by 102, two
  // more each way than its client area, for the border.
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{259, 40, 581, 142}));
  EXPECT_EQ(wnd->GetClientRect(), (win::RECT{0, 0, 320, 100}));
  EXPECT_EQ(wnd->CaptionRect, (win::RECT{0, 0, 320, 20}));
  EXPECT_EQ(wnd->Attr.Style, win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER);
  EXPECT_STREQ(wnd->GetClassName(), "Trelvio 3.10");
  EXPECT_EQ(win::FindWindow(nullptr, "Trelvio 3.10"), H());
  EXPECT_TRUE(wnd->HasMenu);

  struct Child {
    TWindow* w;
    int x, y, cx, cy;
  } children[] = {
      {wnd->SysButton, 4, 4, 11, 11},         {wnd->MinButton, 290, 4, 11, 11},
      {wnd->MaxButton, 303, 4, 11, 11},       {wnd->Launcher, 120, 24, 190, 20},
      {wnd->AlwaysOnTopBox, 5, 105, 115, 20}, {wnd->LoadWithWindowsBox, 5, 125, 115, 20},
  };
  for (const Child& c : children) {
    ASSERT_NE(c.w, nullptr);
    ASSERT_TRUE(win::IsWindow(c.w->HWindow));
    // Taking the child's client origin to the screen and back into the dashboard gives its place
    // within the dashboard's client area, wherever the window stands.
    win::POINT o{0, 0};
    win::ClientToScreen(c.w->HWindow, &o);
    win::ScreenToClient(H(), &o);
    const TRect r = c.w->GetWindowRect();
    // The launcher's client area begins one pixel right of the x in the table, at 121, so that
    // pixel is taken off first.
    EXPECT_EQ(o.x - (c.w == wnd->Launcher ? 1 : 0), c.x) << c.w->Title;
    EXPECT_EQ(r.Width(), c.cx) << c.w->Title;
    EXPECT_EQ(r.Height(), c.cy) << c.w->Title;
  }
  char title[64];
  win::GetWindowText(wnd->AlwaysOnTopBox->HWindow, title, sizeof title);
  EXPECT_STREQ(title, "Always on Top");
  win::GetWindowText(wnd->LoadWithWindowsBox->HWindow, title, sizeof title);
  EXPECT_STREQ(title, "Load with Windows");
  EXPECT_EQ(static_cast<win::HFONT>(wnd->AlwaysOnTopBox->HandleMessage(win::WM_GETFONT)),
            wnd->SmallFont);
  EXPECT_EQ(wnd->StartDir, win::GetCurrentDirectory());
}

TEST_F(DashboardWindow, CaptionPixelsInactiveAndActive) {
  Open();
  for (bool active : {false, true}) {
    win::SendMessage(H(), win::WM_ACTIVATE, active ? win::WA_ACTIVE : win::WA_INACTIVE, 0);
    desk.PumpUntilIdle();
    const win::COLORREF fill = active ? kNavy : kWhite;
    const win::COLORREF text = active ? kWhite : kBlack;
    // ASSERT ends the test at the first wrong pixel, so a misplaced line does not report hundreds
    // of failures.
    for (int y = 0; y <= 18; ++y) ASSERT_EQ(Px(319, y), kGrey) << "grey column y " << y;
    for (int x = 0; x <= 319; ++x) ASSERT_EQ(Px(x, 20), kGrey) << "grey row x " << x;
    // The black frame runs from 1 to 317 across and from 1 to 18 down, inside the grey lines at
    // column 319 and row 20.
    for (int x = 1; x <= 317; ++x) {
      ASSERT_EQ(Px(x, 1), kBlack) << x;
      ASSERT_EQ(Px(x, 18), kBlack) << x;
    }
    for (int y = 1; y <= 18; ++y) {
      ASSERT_EQ(Px(1, y), kBlack) << y;
      ASSERT_EQ(Px(317, y), kBlack) << y;
    }
    // The fill, where neither a caption button nor the title covers it.
    for (int y = 2; y <= 17; ++y) {
      // The system box covers columns 4 to 14 and the minimise button starts at 290, so the bare
      // fill is 2 to 3, 15 up to the title, and from the title to 289. Column 316 is the last
      // inside the frame.
      for (int x = 2; x <= 3; ++x) ASSERT_EQ(Px(x, y), fill) << x << "," << y;
      for (int x = 15; x <= 60; ++x) ASSERT_EQ(Px(x, y), fill) << x << "," << y;
      for (int x = 262; x <= 289; ++x) ASSERT_EQ(Px(x, y), fill) << x << "," << y;
      ASSERT_EQ(Px(316, y), fill) << y;
    }
    // "Trelvio 3.10" in bold, centred on 161, its top at 3.
    int left = 1000, right = -1, top = 1000, bottom = -1, inked = 0;
    // Collects the bounding box of the pixels in the text colour. The starting values lie outside
    // the range searched, so the first inked pixel replaces all four.
    for (int y = 2; y <= 17; ++y)
      for (int x = 61; x <= 261; ++x)
        if (Px(x, y) == text) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
          ++inked;
        }
    ASSERT_GT(inked, 40) << "title drawn";
    // The middle of the ink may be 1.5 pixels off, since glyphs need not fill their cells evenly
    // on both sides.
    EXPECT_NEAR((left + right) / 2.0, 161, 1.5);
    // The 12-pixel cell starts at row 3; the glyphs lie inside it.
    EXPECT_GE(top, 3);
    EXPECT_LE(bottom, 3 + 12 - 1);
  }
  // After a tick the caption buttons still show their framed faces over the caption.
  desk.Advance(1000);
  // Each button is 11 pixels square with its corner at row 4, so x, 4 and x + 10, 14 are opposite
  // corners of its frame.
  for (int x : {4, 290, 303}) {
    EXPECT_EQ(Px(x, 4), kBlack) << x;
    EXPECT_EQ(Px(x + 10, 14), kBlack) << x;
  }
}

TEST_F(DashboardWindow, SizeToggleTwiceComesBack) {
  Open();
  ASSERT_NE(wnd->Launcher, nullptr);
  EXPECT_EQ(wnd->Launcher->ExpandedHeight, 60);
  desk.Click(wnd->MaxButton->HWindow, 5, 5);
  // Only the bottom moves: 40 + 182 = 222 when tall, 40 + 102 = 142 when short.
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{259, 40, 581, 222}));
  EXPECT_EQ(wnd->Maximized, 1);
  EXPECT_EQ(wnd->Launcher->ExpandedHeight, 140);
  desk.DoubleClick(H(), 200, 10);  // the caption's double-click toggles as well
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{259, 40, 581, 142}));
  EXPECT_EQ(wnd->Maximized, 0);
  EXPECT_EQ(wnd->Launcher->ExpandedHeight, 60);
}

TEST_F(DashboardWindow, SizeToggleFoldsTheDroppedDownListKeepingTheSelection) {
  Open();
  char a[] = "/usr/bin/xclock", b[] = "/usr/bin/xeyes";
  wnd->Launcher->AddApp(a);
  wnd->Launcher->AddApp(b);
  // Adding leaves the newest entry selected, so choosing entry 0 makes a selection that was lost
  // or reset to the last one show up.
  wnd->Launcher->SelectApp(0);
  wnd->Launcher->ToggleList(0);
  desk.PumpUntilIdle();
  ASSERT_TRUE(wnd->Launcher->Expanded);
  win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);
  desk.PumpUntilIdle();
  EXPECT_EQ(wnd->GetWindowRect().Height(), 182);
  EXPECT_FALSE(wnd->Launcher->Expanded);
  EXPECT_EQ(wnd->Launcher->Selected, 0);
  wnd->Launcher->ToggleList(0);
  desk.PumpUntilIdle();
  // The list folded by the toggle must drop down again at the height for the tall window, 140, not
  // the 60 it had before.
  EXPECT_EQ(wnd->Launcher->GetWindowRect().Height(), 140);
}

TEST_F(DashboardWindow, MenuItemsPlaceAndFirstItemText) {
  Open();
  win::POINT at{};
  const std::vector<std::string> shortMenu = MenuThenKey(win::VK_ESCAPE, &at);
  const std::vector<std::string> want = {
      "Ma&ximize",           "Mi&nimize", "-",      "&Add Application", "&Delete Application",
      "&Launch Application", "-",         "&Close", "&About Trelvio"};
  EXPECT_EQ(shortMenu, want);
  // The system box's lower-left corner, (4, 15) in the client area, on the screen.
  EXPECT_EQ(at, (win::POINT{264, 56}));
  EXPECT_TRUE(wnd->RepaintGauge);

  std::vector<win::UINT> ids;
  // As in MenuThenKeys, time must pass or this click would pair with the last one and close the
  // window.
  desk.Host().AdvanceClock(1000);
  desk.WithModal(
      [&] {
        ids = OpenMenuIds();
        desk.QueueKey(win::VK_ESCAPE);
      },
      [&] { desk.Click(wnd->SysButton->HWindow, 5, 5); });
  EXPECT_EQ(ids, (std::vector<win::UINT>{CM_SIZETOGGLE, CM_MINIMIZE, 0, CM_ADDAPP, CM_DELETEAPP,
                                         CM_LAUNCHAPP, 0, CM_CLOSE, CM_ABOUT}));

  MenuThenKey('X');  // Ma&ximize
  EXPECT_EQ(wnd->Maximized, 1);
  const std::vector<std::string> tallMenu = MenuThenKey(win::VK_ESCAPE);
  ASSERT_FALSE(tallMenu.empty());
  // The first entry keeps its place but changes its text with the height, and so its access
  // letter: X while short, R while tall.
  EXPECT_EQ(tallMenu[0], "&Restore");
  MenuThenKey('R');
  EXPECT_EQ(wnd->Maximized, 0);
  EXPECT_EQ(wnd->GetWindowRect().Height(), 102);
}

TEST_F(DashboardWindow, MenuMinimizeStoresThePositionTheButtonDoesNot) {
  Open();
  file.ClearLog();
  desk.Click(wnd->MinButton->HWindow, 5, 5);
  EXPECT_TRUE(win::IsIconic(H()));
  EXPECT_TRUE(file.Writes().empty());
  // With FreeMem at 0 the next tick finds the figure changed and gives the icon its title.
  EXPECT_EQ(wnd->FreeMem, 0);

  // A new window is needed because the first is now an icon; clearing the log after it leaves only
  // the writes of the second run.
  wnd.reset();
  file.ClearLog();
  Open();
  MenuThenKey('N');  // Mi&nimize
  EXPECT_TRUE(win::IsIconic(H()));
  EXPECT_EQ(file.Writes(), (std::vector<MemorySettingsStore::Access>{{"Coordinates", "X", "259"},
                                                                     {"Coordinates", "Y", "40"}}));
  EXPECT_EQ(wnd->FreeMem, 0);
}

TEST_F(DashboardWindow, MenuCloseSavesAndCloses) {
  Open();
  file.ClearLog();
  MenuThenKey('C');
  // The window is gone but the object is still there, so its handle can be read as 0 before the
  // object is released.
  EXPECT_EQ(wnd->HWindow, 0);
  EXPECT_FALSE(file.Writes().empty());
  wnd.reset();
}

// The press may be anywhere in the client area, but the release must be in the caption, 0 to 319
// by 0 to 19. So 319, 19 opens the box, while 320, 10 and 100, 20 are each one pixel out.
TEST_F(DashboardWindow, RightButtonPressInClientReleaseInCaptionOpensAbout) {
  Open();
  const struct {
    int px, py, rx, ry;
    bool opens;
  } cases[] = {
      {50, 60, 100, 10, true},  {300, 90, 0, 0, true},    {10, 10, 319, 19, true},
      {50, 60, 320, 10, false}, {50, 60, 100, 20, false}, {50, 60, 100, 60, false},
      {50, 60, -1, 10, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpensAbout([&] {
                RightPress(c.px, c.py);
                RightRelease(c.rx, c.ry);
              }),
              c.opens)
        << c.rx << "," << c.ry;
    // The release clears the press whether or not the box opened, so one case cannot affect the
    // next.
    EXPECT_FALSE(wnd->RButtonPressed);
  }
  // A release without a press first opens nothing.
  EXPECT_FALSE(OpensAbout([&] { RightRelease(100, 10); }));
}

TEST_F(DashboardWindow, RightPressOnAChildDoesNotCount) {
  Open();
  win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);  // the check boxes show
  desk.PumpUntilIdle();
  const win::HWND box = wnd->AlwaysOnTopBox->HWindow;
  EXPECT_FALSE(OpensAbout([&] {
    desk.Press(box, 20, 10, host::Button::Right);
    desk.Release(H(), 150, 10, host::Button::Right);
  }));
  // An earlier press in the client area released outside the window still counts.
  desk.Press(H(), 50, 60, host::Button::Right);
  // Screen point 10, 400 is outside the tall window, which covers 259 to 581 by 40 to 222. The
  // dashboard gets no release, so RButtonPressed stays set and the later release in the caption
  // completes that press.
  desk.QueueScreenMouse(host::EventType::MouseUp, 10, 400, host::Button::Right);
  desk.PumpUntilIdle();
  EXPECT_TRUE(wnd->RButtonPressed);
  EXPECT_TRUE(OpensAbout([&] {
    desk.Press(box, 20, 10, host::Button::Right);
    desk.Release(H(), 150, 10, host::Button::Right);
  }));
}

TEST_F(DashboardWindow, RealMouseRightClickOnTheCaptionOpensAbout) {
  Open();
  // The caption is painted inside the client area, so a press on it counts as a client press and a
  // plain click is enough.
  EXPECT_TRUE(OpensAbout([&] { desk.Click(H(), 150, 10, host::Button::Right); }));
}

TEST_F(DashboardWindow, AlwaysOnTopReachesTheHostAtOnce) {
  Open();
  win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);
  desk.PumpUntilIdle();
  EXPECT_FALSE(HostTopmost());
  desk.Click(wnd->AlwaysOnTopBox->HWindow, 5, 10);
  EXPECT_EQ(wnd->AlwaysOnTopBox->HandleMessage(win::BM_GETCHECK), win::BF_CHECKED);
  EXPECT_TRUE(HostTopmost());
  // Changing the topmost state must not move or resize the window.
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{259, 40, 581, 222}));
  desk.Click(wnd->AlwaysOnTopBox->HWindow, 5, 10);
  EXPECT_FALSE(HostTopmost());
}

TEST_F(DashboardWindow, LoadWithWindowsChangesNothingUntilClose) {
  Open();
  win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);
  desk.PumpUntilIdle();
  file.ClearLog();
  winIni.ClearLog();
  desk.Click(wnd->LoadWithWindowsBox->HWindow, 5, 10);
  EXPECT_EQ(wnd->LoadWithWindowsBox->HandleMessage(win::BM_GETCHECK), win::BF_CHECKED);
  EXPECT_TRUE(file.Writes().empty());
  EXPECT_TRUE(winIni.Writes().empty());
  Close();
  // Exactly one write, made by Close: the click itself changes only the check mark.
  ASSERT_EQ(winIni.Writes().size(), 1u);
  EXPECT_EQ(winIni.Writes()[0].key, "run");
  EXPECT_EQ(winIni.Value("windows", "run"), std::string(win::GetModulePath()));
}

}  // namespace
}  // namespace dash

namespace dash {
namespace {

// A double-click on the system box closes the dashboard, although its first click has
// opened the menu.
TEST_F(DashboardWindow, DoubleClickOnTheSystemBoxCloses) {
  Open();
  file.ClearLog();
  desk.SetIdleHook([] {});
  // The two clicks come close together, which is what the clock step in MenuThenKeys prevents.
  desk.DoubleClick(wnd->SysButton->HWindow, 5, 5);
  desk.SetIdleHook(nullptr);
  EXPECT_EQ(wnd->HWindow, 0);
  EXPECT_FALSE(file.Writes().empty());
}

}  // namespace
}  // namespace dash
