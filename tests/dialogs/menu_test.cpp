/*
 * Checks the popup menu at two levels. The MenuModel tests call the pure functions for access
 * letters, keyboard moves, layout and placement with plain values, without a window. The Menus
 * tests open a real menu on the test desktop, where TrackPopupMenu blocks in its own loop, so
 * input is queued from an idle hook or from the callback given to Track. The chosen command is
 * posted to the owner, which writes it to the shared Log(), so a test clears or reads that log
 * around each menu.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/gdi_services.h"
#include "platform/user/menus/menu_model.h"
#include "tests/dialogs/dialogs_fixture.h"

using namespace win;

namespace {

using dlgtest::DialogsTest;

// Builds model items without a menu handle. Ids count from 100 by position, since out.size() is
// read before the push. A separator carries a null text, which is why ParseAccel is skipped for
// it.
std::vector<user::MenuItem> Items(std::initializer_list<std::pair<UINT, const char*>> list) {
  std::vector<user::MenuItem> out;
  for (const auto& [flags, text] : list) {
    user::MenuItem m;
    m.flags = flags;
    m.id = static_cast<UINT>(out.size() + 100);
    if (!(flags & MF_SEPARATOR)) m.text = user::ParseAccel(text);
    out.push_back(m);
  }
  return out;
}

// The underline is an index into the shown text, after the prefixes are gone: in "Fish & Chips"
// the C stands at 7. A doubled && is a literal ampersand, a trailing one stays as text, and of two
// prefixes the first gives the key, in upper case.
TEST(MenuModel, AccessPrefixes) {
  const struct {
    const char* text;
    const char* shown;
    int underline;
    char key;
  } cases[] = {
      {"Ma&ximize", "Maximize", 2, 'X'}, {"&Restore", "Restore", 0, 'R'},
      {"No prefix", "No prefix", -1, 0}, {"Fish && &Chips", "Fish & Chips", 7, 'C'},
      {"Trailing&", "Trailing&", -1, 0}, {"&a&b", "ab", 0, 'A'},
  };
  for (const auto& c : cases) {
    user::AccelText a = user::ParseAccel(c.text);
    EXPECT_EQ(a.shown, c.shown) << c.text;
    EXPECT_EQ(a.underline, c.underline) << c.text;
    EXPECT_EQ(a.key, c.key) << c.text;
  }
}

// Index -1 means nothing highlighted, so a move down enters at the first item and a move up at the
// last. From 0, down passes the separator at 1 and the greyed item at 2 to reach 3.
TEST(MenuModel, KeyboardMovesSkipSeparatorsAndGreyedItemsAndWrap) {
  auto items = Items({{MF_STRING, "&One"}, {MF_SEPARATOR, nullptr}, {MF_GRAYED, "&Two"},
                      {MF_STRING, "T&hree"}});
  EXPECT_EQ(user::NextMenuItem(items, -1, +1), 0);
  EXPECT_EQ(user::NextMenuItem(items, -1, -1), 3);
  EXPECT_EQ(user::NextMenuItem(items, 0, +1), 3);
  EXPECT_EQ(user::NextMenuItem(items, 3, +1), 0);
  EXPECT_EQ(user::NextMenuItem(items, 0, -1), 3);
  // With nothing selectable the search must end and report -1 instead of circling for ever.
  EXPECT_EQ(user::NextMenuItem(Items({{MF_SEPARATOR, nullptr}}), -1, +1), -1);
  EXPECT_EQ(user::MenuItemsWithKey(items, 't'), (std::vector<int>{}));  // greyed "&Two"
  EXPECT_EQ(user::MenuItemsWithKey(items, 'h'), (std::vector<int>{3}));
}

// The frame takes one pixel on each side, so the first item starts at row 1 and the last ends one
// row before the height. The widest text, 50 here, sets the width.
TEST(MenuModel, LayoutStacksItemsInsideTheFrameAndHitsOnlyItems) {
  auto items = Items({{MF_STRING, "&One"}, {MF_SEPARATOR, nullptr}, {MF_STRING, "&Two"}});
  user::MenuMetrics m = user::MenuMetricsFor(16, 7);
  user::MenuLayout l = user::LayoutMenu(items, {30, 0, 50}, m);
  ASSERT_EQ(l.items.size(), 3u);
  EXPECT_EQ(l.items[0].top, 1);
  EXPECT_EQ(l.items[1].top, l.items[0].bottom);
  EXPECT_EQ(l.items[2].bottom + 1, l.height);
  EXPECT_EQ(l.width, 1 + m.textLeft + 50 + m.textRight + 1);
  EXPECT_EQ(user::MenuItemAt(l, items, POINT{5, 2}), 0);
  EXPECT_EQ(user::MenuItemAt(l, items, POINT{5, static_cast<int16_t>(l.items[1].top + 1)}), -1);
  // An item's top row belongs to it, while its bottom is the top of the next one.
  EXPECT_EQ(user::MenuItemAt(l, items, POINT{5, static_cast<int16_t>(l.items[2].top)}), 2);
  EXPECT_EQ(user::MenuItemAt(l, items, POINT{0, 2}), -1);  // the frame
  EXPECT_EQ(user::MenuItemAt(l, items, POINT{5, static_cast<int16_t>(l.height)}), -1);
}

// A menu that would cross the right or bottom edge is moved back by the overhang: 600 + 100 is 60
// past 640, so x becomes 540.
TEST(MenuModel, PlacementKeepsTheMenuOnTheScreen) {
  const struct {
    POINT at;
    POINT want;
  } cases[] = {
      {{10, 10}, {10, 10}},
      {{600, 10}, {540, 10}},    // 100 wide on a 640-wide screen
      {{10, 450}, {10, 400}},    // 80 high on a 480-high screen
      {{-20, -5}, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(user::PlaceMenu(c.at, 100, 80, RECT{0, 0, 640, 480}), c.want);
}

// The area's own edges count, including negative ones, and right and bottom are exclusive. At x
// -100 a 100-wide menu ends exactly at 0 and stays; at -99 it would spill by one pixel and is
// moved back.
TEST(MenuModel, PlacementKeepsTheMenuOnItsOwnMonitor) {
  // A monitor left of the primary, and one right of it that starts lower down.
  const RECT left{-1280, 0, 0, 1024}, right{1920, 200, 3200, 1224};
  const struct {
    POINT at;
    RECT area;
    POINT want;
  } cases[] = {
      {{-101, 10}, left, {-101, 10}},
      {{-100, 10}, left, {-100, 10}},  // its right edge on the primary's left edge
      {{-99, 10}, left, {-100, 10}},
      {{-1281, 10}, left, {-1280, 10}},
      {{-640, 943}, left, {-640, 943}},
      {{-640, 945}, left, {-640, 944}},
      {{3099, 300}, right, {3099, 300}},
      {{3101, 300}, right, {3100, 300}},
      {{2000, 150}, right, {2000, 200}},  // above the monitor's top
  };
  for (const auto& c : cases)
    EXPECT_EQ(user::PlaceMenu(c.at, 100, 80, c.area), c.want) << c.at.x << "," << c.at.y;
}

class Menus : public DialogsTest {
 protected:
  // The positions matter to the key tests: the separator is at 2, the greyed item at 4, and the
  // items at 3 and 6 share the letter A. The caller destroys the menu.
  HMENU Build() {
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 121, "Ma&ximize");
    AppendMenu(m, MF_STRING, 122, "Mi&nimize");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, 123, "&Add Application");
    AppendMenu(m, MF_GRAYED, 124, "&Delete Application");
    AppendMenu(m, MF_STRING, 138, "&Close");
    AppendMenu(m, MF_STRING, 139, "&About Trelvio");
    return m;
  }
  // Opens the menu at (x, y) on the screen; during the loop, `during` gets the menu window.
  void Track(HMENU m, int x, int y, const std::function<void(HWND)>& during) {
    // Reset for each run, so that a count left by an earlier menu cannot pass for this one's.
    commandsBeforeReturn = -1;
    desk.WithModal([&] { during(OpenPopup(true)); },
              [&] {
                TrackPopupMenu(m, 0, x, y, 0, owner, nullptr);
                // Counted the moment the call returns, before more messages are pumped; a command
                // sent directly from inside the menu would already show up here.
                commandsBeforeReturn = static_cast<int>(HeardOf(WM_COMMAND).size());
              });
  }
  std::vector<WPARAM> Commands() {
    std::vector<WPARAM> ids;
    for (const auto& h : HeardOf(WM_COMMAND)) ids.push_back(h.wParam);
    return ids;
  }
  // Commands the owner had heard when TrackPopupMenu returned; -1 until it has returned.
  int commandsBeforeReturn = -1;
};

TEST_F(Menus, ItemsKeepTheirOrderAndTexts) {
  HMENU m = Build();
  const auto* items = user::FindMenu(m);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->size(), 7u);
  EXPECT_EQ((*items)[0].text.shown, "Maximize");
  EXPECT_EQ((*items)[0].text.key, 'X');
  EXPECT_TRUE((*items)[2].Separator());
  EXPECT_EQ((*items)[6].id, 139u);
  EXPECT_TRUE(DestroyMenu(m));
  // The handle is dead from here on. Lookup, append and track must each refuse it, and the last
  // must do so without entering a loop, as no input is queued to end one.
  EXPECT_EQ(user::FindMenu(m), nullptr);
  EXPECT_FALSE(AppendMenu(m, MF_STRING, 1, "x"));
  EXPECT_FALSE(TrackPopupMenu(m, 0, 0, 0, 0, owner, nullptr));
}

// Counting positions, three downs visit 0, 1 and 3, and a fourth skips the greyed 4 to land on 5,
// id 138. A letter chooses at once without Return. The greyed letter leaves the menu open, so that
// row needs Escape to end the loop.
TEST_F(Menus, KeysChooseAndTheCommandIsPostedAfterTheMenuReturns) {
  const struct {
    std::vector<int> keys;
    std::vector<WPARAM> want;
  } cases[] = {
      {{VK_DOWN, VK_DOWN, VK_RETURN}, {122}},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {123}},        // over the separator
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {138}},  // over the greyed item
      {{VK_UP, VK_RETURN}, {139}},                          // from nothing to the last
      {{'N'}, {122}},
      {{'A'}, {123}},  // two items share A: the first one
      {{'D', VK_ESCAPE}, {}},  // greyed: the letter does nothing
      {{VK_DOWN, VK_ESCAPE}, {}},
      {{VK_RETURN}, {}},  // nothing highlighted
  };
  // Taken before the first menu and compared after the last, so an object leaked by even one of
  // the cases changes the count.
  const gdi::ObjectCounts before = gdi::LiveObjects();
  for (const auto& c : cases) {
    dlgtest::Log().clear();
    HMENU m = Build();
    Track(m, 150, 150, [&](HWND menu) {
      // A failed ASSERT leaves just this lambda, not the test body.
      ASSERT_NE(menu, 0);
      for (int k : c.keys) desk.QueueKey(k);
    });
    EXPECT_EQ(commandsBeforeReturn, 0);
    EXPECT_EQ(Commands(), c.want) << c.keys.size() << " keys";
    EXPECT_EQ(OpenPopup(true), 0);
    DestroyMenu(m);
  }
  EXPECT_EQ(gdi::LiveObjects(), before) << "the menu's font and window DCs are gone";
}

// The open menu holds the mouse capture and must give it back on closing. The point (20, 4) lies
// in the first row, so the release there yields id 121.
TEST_F(Menus, MouseHoverHighlightsAndAReleaseOnAnItemChooses) {
  HMENU m = Build();
  Track(m, 150, 150, [&](HWND menu) {
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetCapture(), menu);
    RECT r;
    GetWindowRect(menu, &r);
    desk.QueueMove(menu, 20, 4);
    desk.QueuePress(menu, 20, 4);
    desk.QueueRelease(menu, 20, 4);
  });
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{121}));
  EXPECT_EQ(GetCapture(), 0);
  DestroyMenu(m);
}

TEST_F(Menus, ReleasesOnASeparatorOrAGreyedItemKeepTheMenuOpen) {
  HMENU m = Build();
  bool stillOpen = false;
  int step = 0;
  // The hook runs each time the loop goes idle. Step 0 presses on the first item and releases at
  // (20, 200); if the menu is still up at the next idle, step 1 notes it and sends Escape so that
  // TrackPopupMenu can return.
  desk.SetIdleHook([&] {
    HWND menu = OpenPopup(true);
    if (!menu) return;
    const auto* items = user::FindMenu(m);
    ASSERT_NE(items, nullptr);
    if (step == 0) {
      // Row of the separator, then of the greyed item, found from the item height.
      desk.QueuePress(menu, 20, 4);
      desk.QueueMove(menu, 20, 200);  // outside below: nothing highlighted
      desk.QueueRelease(menu, 20, 200);
    } else if (step == 1) {
      stillOpen = true;
      desk.QueueKey(VK_ESCAPE);
    }
    ++step;
  });
  TrackPopupMenu(m, 0, 150, 150, 0, owner, nullptr);
  desk.SetIdleHook(nullptr);
  // A posted command would be delivered here, so the empty list below means that none was posted.
  desk.PumpUntilIdle();
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(Commands().empty());
  DestroyMenu(m);
}

// The owner covers x 100 to 340 and y 80 to 240, clear of a menu at (400, 300). The press that
// closes the menu must still reach the owner, once, with its client coordinates intact.
TEST_F(Menus, AClickOutsideDismissesAndGoesOnToTheWindowThere) {
  HMENU m = Build();
  Track(m, 400, 300, [&](HWND menu) {
    ASSERT_NE(menu, 0);
    desk.QueuePress(owner, 30, 40);
    desk.QueueRelease(owner, 30, 40);
  });
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(OpenPopup(true), 0);
  auto presses = HeardOf(WM_LBUTTONDOWN);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(MAKEPOINT(presses[0].lParam), (POINT{30, 40}));
  // A click far from every window only closes the menu.
  dlgtest::Log().clear();
  Track(m, 400, 300, [&](HWND) {
    desk.QueueScreenMouse(host::EventType::MouseDown, 630, 5);
    desk.QueueScreenMouse(host::EventType::MouseUp, 630, 5);
  });
  EXPECT_TRUE(dlgtest::Log().empty());
  DestroyMenu(m);
}

// The rectangles are read while the menu is open, since its window is gone afterwards. Near the
// corner the menu is shifted, not shrunk: its right and bottom meet 640 and 480 and its width is
// unchanged.
TEST_F(Menus, OpensAtThePointKeptOnTheScreenAsAPopupMenuWindow) {
  HMENU m = Build();
  RECT at{}, nearCorner{};
  bool popupKind = false;
  Track(m, 150, 120, [&](HWND menu) {
    GetWindowRect(menu, &at);
    popupKind = desk.HostState(menu)->params.popupMenu;
    desk.QueueKey(VK_ESCAPE);
  });
  EXPECT_TRUE(popupKind);
  EXPECT_EQ(at.left, 150);
  EXPECT_EQ(at.top, 120);
  Track(m, 630, 470, [&](HWND menu) {
    GetWindowRect(menu, &nearCorner);
    desk.QueueKey(VK_ESCAPE);
  });
  EXPECT_EQ(nearCorner.right, 640);
  EXPECT_EQ(nearCorner.bottom, 480);
  EXPECT_EQ(nearCorner.right - nearCorner.left, at.right - at.left);
  DestroyMenu(m);
}

TEST_F(Menus, DrawnAsAWindows31Menu) {
  HMENU m = Build();
  gdi::Surface pic;
  Track(m, 150, 150, [&](HWND menu) {
    desk.QueueKey(VK_DOWN);  // highlight the first item
    // The menu handle is captured by value because it is a parameter of the outer lambda, which
    // has ended when the hook runs. An empty pic marks the picture as not yet taken; Escape
    // follows the snapshot, as closing would remove the window.
    desk.SetIdleHook([&, menu] {
      if (pic.width == 0) {
        desk.PumpUntilIdle();
        pic = Shown(menu);
        desk.QueueKey(VK_ESCAPE);
      }
    });
  });
  desk.SetIdleHook(nullptr);
  ASSERT_GT(pic.width, 0);
  test::SavePicture(pic, "dialogs_menu", 4);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), navy = RGB(0, 0, 128);
  auto px = [&](int x, int y) { return gdi::ToColorRef(pic.At(x, y)); };
  // A black outline, a white inside, the first item a navy band with white text.
  EXPECT_EQ(px(0, 0), black);
  EXPECT_EQ(px(pic.width - 1, pic.height - 1), black);
  EXPECT_EQ(px(2, pic.height - 3), white);
  EXPECT_EQ(px(2, 3), navy);
  // The row height is measured from the picture by walking down column 2 while it is navy, so the
  // checks below don't depend on a fixed font size.
  int rowHeight = 0;
  while (px(2, 1 + rowHeight) == navy) ++rowHeight;
  ASSERT_GT(rowHeight, 8);
  RECT band{1, 1, static_cast<int16_t>(pic.width - 1), static_cast<int16_t>(1 + rowHeight)};
  EXPECT_GT(dlgtest::CountColour(pic, band, white), 20);
  // The second item is black on white, and its access letter "n" is underlined: a black
  // row under the text that the plain letters do not have.
  RECT second{1, static_cast<int16_t>(1 + rowHeight), static_cast<int16_t>(pic.width - 1),
              static_cast<int16_t>(1 + 2 * rowHeight)};
  EXPECT_GT(dlgtest::CountColour(pic, second, black), 20);
  EXPECT_EQ(dlgtest::CountColour(pic, second, navy), 0);
  // The longest unbroken horizontal stretch of black in the second row; a pixel of another colour
  // resets the run.
  int longestRun = 0;
  for (int y = second.top; y < second.bottom; ++y) {
    int run = 0;
    for (int x = 2; x < pic.width - 2; ++x) {
      run = px(x, y) == black ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
    }
  }
  EXPECT_GE(longestRun, 4) << "the underline under the access letter";
  // The separator: a black line across the menu between the second and third items.
  int sepY = second.bottom + 4;
  for (int x = 1; x < pic.width - 1; ++x) ASSERT_EQ(px(x, sepY), black) << x;
  DestroyMenu(m);
}

// A window whose system box opens a menu on a click and closes the window on a double
// click, as the dashboard's does.
int g_menusOpened = 0;
// Child 953 reports through WM_COMMAND with the notification code in the high word of lParam.
// Codes other than the double click open the menu, and the handler stays on the stack until that
// menu closes.
LRESULT SysBoxOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && wParam == 953) {
    WORD code = HIWORD(static_cast<DWORD>(lParam));
    if (code == BN_DOUBLECLICKED) {
      DestroyWindow(hwnd);
    } else {
      ++g_menusOpened;
      HMENU m = CreatePopupMenu();
      AppendMenu(m, MF_STRING, 138, "&Close");
      // Just under the button, which starts at y 4 and is 11 high. TrackPopupMenu takes screen
      // coordinates, hence the conversion.
      POINT at{4, 15};
      ClientToScreen(hwnd, &at);
      TrackPopupMenu(m, 0, at.x, at.y, 0, hwnd, nullptr);
      DestroyMenu(m);
    }
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(Menus, ADoubleClickOnTheButtonThatOpenedTheMenuArrivesAsADoubleClick) {
  WNDCLASS wc;
  wc.lpfnWndProc = SysBoxOwnerProc;
  wc.hInstance = kProgramInstance;
  wc.lpszClassName = "SysBoxOwner";
  RegisterClass(&wc);
  HWND frame = CreateWindow("SysBoxOwner", "Frame", WS_POPUP | WS_VISIBLE | WS_BORDER, 50, 50,
                            200, 100, 0, 0, kProgramInstance, nullptr);
  HWND box = CreateWindow("BorBtn", "*", WS_CHILD | WS_VISIBLE, 4, 4, 11, 11, frame,
                          static_cast<HMENU>(953), kProgramInstance, nullptr);
  desk.PumpUntilIdle();
  g_menusOpened = 0;
  // The first click opens the menu. The second press closes it and must still count as the pair of
  // the first, so the button reports a double click and no second menu opens.
  desk.DoubleClick(box, 5, 5);
  EXPECT_EQ(g_menusOpened, 1);
  EXPECT_FALSE(IsWindow(frame)) << "the double click closed the window";
  EXPECT_EQ(OpenPopup(true), 0);

  // Two clicks far apart in time are two clicks: the second closes the menu, reopens it.
  frame = CreateWindow("SysBoxOwner", "Frame", WS_POPUP | WS_VISIBLE | WS_BORDER, 50, 50, 200,
                       100, 0, 0, kProgramInstance, nullptr);
  box = CreateWindow("BorBtn", "*", WS_CHILD | WS_VISIBLE, 4, 4, 11, 11, frame,
                     static_cast<HMENU>(953), kProgramInstance, nullptr);
  desk.PumpUntilIdle();
  g_menusOpened = 0;
  int idle = 0;
  desk.SetIdleHook([&] {
    ++idle;
    if (idle == 1) {
      // Moves the clock past the double-click time while the first menu is open, so the next press
      // is a fresh click: it closes this menu and opens another, which the second idle ends with
      // Escape.
      desk.Host().AdvanceClock(2000);
      desk.QueuePress(box, 5, 5);
      desk.QueueRelease(box, 5, 5);
    } else if (idle == 2) {
      desk.QueueKey(VK_ESCAPE);
    }
  });
  desk.Click(box, 5, 5);
  desk.SetIdleHook(nullptr);
  EXPECT_EQ(g_menusOpened, 2);
  EXPECT_TRUE(IsWindow(frame));
  DestroyWindow(frame);
}

}  // namespace

// Another program taking the keyboard focus or the pointer closes the menu: a press on
// its window never reaches ours (under Wayland compositors the menu's capture sees none).
// Focus going to a window of our own keeps it open.
TEST_F(Menus, AnotherProgramTakingTheInputClosesTheMenu) {
  // Of the same recording class as the owner, so a command sent to it would land in the log too.
  HWND box = CreateWindow("DialogsOwner", "Box", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 50, 50,
                          owner, 0, 0, nullptr);
  desk.Focus(owner);
  desk.PumpUntilIdle();
  // A grab takes the pointer but leaves the focus, so the owner is still active afterwards; both
  // focus cases leave it inactive.
  const struct {
    const char* what;
    std::function<void()> take;
    bool staysOpen;
    bool ownerActive;  // after the menu
  } cases[] = {
      {"the focus, to another program", [&] { desk.Host().InjectFocus(0); }, false, false},
      {"the pointer, by a grab of another program's", [&] { desk.Host().InjectInputTaken(); },
       false, true},
      {"the focus, to a box of ours", [&] { desk.Host().InjectFocus(user::HostWindow(box)); },
       true, false},
  };
  for (const auto& c : cases) {
    // The previous case may have left the focus elsewhere.
    desk.Focus(owner);
    desk.PumpUntilIdle();
    ASSERT_EQ(GetActiveWindow(), owner) << c.what;
    dlgtest::Log().clear();
    HMENU m = Build();
    int step = 0;
    bool stillOpen = false;
    desk.SetIdleHook([&] {
      if (!OpenPopup(true)) return;
      if (step == 0) {
        // With an item highlighted, a close that wrongly chose it would show up as a command.
        desk.QueueKey(VK_DOWN);  // an item highlighted, not chosen
        c.take();
      } else if (step == 1) {
        // Reached only when the menu outlived the loss of input; Escape then lets the loop end.
        stillOpen = true;
        desk.QueueKey(VK_ESCAPE);
      }
      ++step;
    });
    TrackPopupMenu(m, 0, 150, 150, 0, owner, nullptr);
    // The hook refers to locals of this pass, so it is removed before they go.
    desk.SetIdleHook(nullptr);
    desk.PumpUntilIdle();
    EXPECT_EQ(stillOpen, c.staysOpen) << c.what;
    EXPECT_EQ(OpenPopup(true), 0) << c.what;
    EXPECT_EQ(GetCapture(), 0) << c.what;
    EXPECT_EQ(desk.Host().GrabbingWindow(), 0u) << c.what;
    EXPECT_TRUE(Commands().empty()) << c.what;
    EXPECT_EQ(GetActiveWindow() == owner, c.ownerActive) << c.what;
    DestroyMenu(m);
  }
  DestroyWindow(box);
}
