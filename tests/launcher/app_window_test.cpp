// The launcher panel on the headless desktop: a plain popup stands in for the dashboard,
// and the panel sits where the dashboard puts it.
#include "launcher/app_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "launcher/thumbnail.h"
#include "platform/gdi/gdi_services.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/owl/scroller.h"
#include "tests/launcher/panel_fixture.h"

using test::PanelTest;
using test::TRecordingPanel;

// Drives the launcher panel with simulated drops, clicks and scroll messages, then checks its
// fields, the pixels on the headless desktop and the number of live GDI objects. The table sends
// file drops to the recording subclass; messages it doesn't list go on to TAppWindow. Tests fill
// the list through AddPaths or DropOnPanel and read launches, drops and message boxes back from
// what was recorded. Painting is deferred, so after a direct call to the panel the queue is pumped
// before pixels are read.
DEFINE_RESPONSE_TABLE(TRecordingPanel, TAppWindow,
                      ev::DropFiles(&TRecordingPanel::EvDropRecorded));

TEST_F(PanelTest, StartsCollapsedWithTheFramesInitialRangeOf160Rows) {
  EXPECT_EQ(panel->Attr.Style,
            win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::WS_VSCROLL);
  EXPECT_EQ(panel->RowHeight, 20);
  EXPECT_EQ(panel->ExpandedHeight, 60);
  EXPECT_EQ(Height(), 20);
  // One scroll unit is one row, so YPos and YRange count entries, not pixels.
  EXPECT_EQ(panel->Scroller->YUnit, 20);
  EXPECT_EQ(panel->Scroller->YRange, 160);
  EXPECT_EQ(test::TestDesktop::VScrollRange(panel->HWindow), (std::pair{0, 160}));
  EXPECT_TRUE(desk.HostState(dash->HWindow)->acceptsDrops);
  win::WNDCLASS wc;
  ASSERT_TRUE(win::GetClassInfo(win::kProgramInstance, "App_Wnd", &wc));
  EXPECT_EQ(wc.hbrBackground, panel->BkBrush);
  EXPECT_EQ(wc.hIcon, 0) << "the module has no icon I2";
  // With this style the second press of a double click arrives as a double-click message, which
  // the panel has to treat as well.
  EXPECT_TRUE(wc.style & win::CS_DBLCLKS);
  const gdi::IconImage* hand = gdi::GetIconImage(wc.hCursor);
  ASSERT_NE(hand, nullptr) << "class cursor 4";
  EXPECT_EQ(hand->hotX, 5);
  EXPECT_EQ(hand->hotY, 0);
  EXPECT_EQ(desk.Pixel(panel->HWindow, 100, 9), kCyan) << "an empty panel is plain cyan";
}

TEST_F(PanelTest, EmptyListDropsDownAndTakesTheClickedRowAsSelection) {
  ClickPanel(50, 10);
  EXPECT_EQ(panel->Expanded, 1);
  EXPECT_EQ(Height(), 60);
  // The middles of the three rows that fit into the height of 60.
  for (int y : {10, 30, 50}) EXPECT_EQ(desk.Pixel(panel->HWindow, 100, y), kCyan);
  // The scroller itself keeps the negative range, while the scroll bar's maximum stays at 0.
  EXPECT_EQ(panel->Scroller->YRange, -2) << "the first drop-down replaces the 160 rows";
  EXPECT_EQ(test::TestDesktop::VScrollRange(panel->HWindow).second, 0);

  ClickPanel(50, 25);  // the second empty row
  EXPECT_EQ(panel->Expanded, 0);
  // Row 25 / 20 = 1 is stored although the list has no entry there.
  EXPECT_EQ(panel->Selected, 1);
  EXPECT_EQ(Height(), 20);

  ClickPanel(50, 10, host::Button::Right);
  // Nothing to start: the row under the click has no entry.
  EXPECT_TRUE(panel->launches.empty());
}

// The row is the client y divided by 20, so 39 still gives row 1 and 40 gives row 2. The borders
// take two of the 60 pixels, which makes 57 the last line of the client.
TEST_F(PanelTest, ClickOnTheFirstPixelLineOfARowSelectsThatRow) {
  AddPaths({"/bin/a", "/bin/b", "/bin/c"});
  struct Case {
    int clientY;
    int16_t row;
  } cases[] = {{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {57, 2}};
  for (const Case& c : cases) {
    // The pick of the previous round may have left the list scrolled, which would shift the row
    // under the click.
    panel->Scroller->ScrollTo(0, 0);
    ClickPanel(50, 5);  // drop down, showing row 0 at the top
    ASSERT_EQ(panel->Expanded, 1);
    ASSERT_EQ(panel->Scroller->YPos, 0);
    ClickPanel(50, c.clientY);
    EXPECT_EQ(panel->Selected, c.row) << "client y " << c.clientY;
    EXPECT_EQ(panel->Expanded, 0);
  }
}

TEST_F(PanelTest, AnEmptyRowBelowTwoEntriesIsStoredAndTheCollapsedPanelShowsTheSecond) {
  AddPaths({"/bin/one", "/bin/two"});
  ClickPanel(50, 5);
  ClickPanel(50, 45);  // the third row: nothing there
  EXPECT_EQ(panel->Selected, 2);
  // Two entries on a one-row panel give a range of 2 - 1 = 1, so the stored row 2 can't be
  // scrolled to.
  EXPECT_EQ(panel->Scroller->YPos, 1) << "scrolled as far as the range of two rows lets";
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 9), kCyan) << "the row shown is not selected";

  ClickPanel(50, 9, host::Button::Right);
  // The click takes the row shown, YPos 1 plus 9 / 20 = 0, and so replaces the stored empty row 2.
  EXPECT_EQ(panel->Selected, 1);
  EXPECT_EQ(panel->launches, std::vector<std::string>{"/bin/two"});
}

TEST_F(PanelTest, ADoubleClickActsAsOneClick) {
  desk.DoubleClick(panel->HWindow, 50, 10);
  // Had both presses counted, the second would have folded the panel again.
  EXPECT_EQ(panel->Expanded, 1);
  EXPECT_EQ(Height(), 60);
}

TEST_F(PanelTest, ARightClickOnTheDroppedDownListPicksFoldsAndLaunches) {
  AddPaths({"/bin/a", "/bin/b", "/bin/c"});
  ClickPanel(50, 5);
  // y 30 lies in row 1, the second entry.
  ClickPanel(50, 30, host::Button::Right);
  EXPECT_EQ(panel->Expanded, 0);
  EXPECT_EQ(panel->Selected, 1);
  EXPECT_EQ(panel->launches, std::vector<std::string>{"/bin/b"});
}

// The row is YPos plus the release's y divided by 20, rounded down. From row 1, y -5 gives 1 - 1 =
// 0 and starts /bin/a; rounding towards zero would give /bin/b. From row 2, y 25 gives row 3,
// which has no entry, so nothing starts.
TEST_F(PanelTest, TheReleaseDecidesTheRowAlsoOutsideTheCollapsedPanel) {
  struct Case {
    int16_t shown;     // row at the top of the collapsed panel
    int releaseY;      // client y of the release
    std::vector<std::string> launched;
  } cases[] = {
      {1, -5, {"/bin/a"}}, {1, 25, {"/bin/c"}}, {0, -5, {}},
      {2, 25, {}},         {1, 10, {"/bin/b"}}, {0, 300, {}},
  };
  for (const Case& c : cases) {
    panel->launches.clear();
    while (panel->AppCount > 0) panel->DeleteApp(0);
    AddPaths({"/bin/a", "/bin/b", "/bin/c"});
    panel->Scroller->ScrollTo(0, c.shown);
    ASSERT_EQ(panel->Scroller->YPos, c.shown);
    // Moves the clock on, so that this press isn't joined with the one of the previous round into
    // a double click.
    desk.Advance(1000);
    desk.QueuePress(panel->HWindow, 50, 10, host::Button::Right);
    desk.QueueRelease(panel->HWindow, 50, c.releaseY, host::Button::Right);
    desk.PumpUntilIdle();
    EXPECT_EQ(panel->launches, c.launched) << "row " << c.shown << ", release at y "
                                           << c.releaseY;
    EXPECT_EQ(panel->Expanded, 0);
    EXPECT_EQ(panel->Scroller->YPos, c.shown) << "a collapsed right click does not scroll";
  }
}

TEST_F(PanelTest, ALeftReleaseAboveTheCollapsedPanelDropsItDown) {
  desk.Advance(1000);
  desk.QueuePress(panel->HWindow, 50, 10);
  // The release lies outside the window; it reaches the panel because the press has captured the
  // mouse.
  desk.QueueRelease(panel->HWindow, 50, -5);
  desk.PumpUntilIdle();
  EXPECT_EQ(panel->Expanded, 1);
  EXPECT_EQ(win::GetCapture(), 0) << "the release gives the mouse back";
}

// Adding scrolls to the new entry while the range still counts the old entries, and the range
// grows afterwards. With the third entry the wish is row 2, the old range is 1, so YPos becomes 1
// and YRange then 2.
TEST_F(PanelTest, ANewEntryIsSelectedButTheCollapsedViewStopsAtTheOldLastEntry) {
  AddPaths({"/bin/a", "/bin/b"});
  EXPECT_EQ(panel->Selected, 1);
  EXPECT_EQ(panel->Scroller->YPos, 0) << "the range of one entry was 0";
  AddPaths({"/bin/c"});
  EXPECT_EQ(panel->Selected, 2);
  EXPECT_EQ(panel->Scroller->YPos, 1) << "clamped into the range of two entries";
  EXPECT_EQ(panel->Scroller->YRange, 2);

  ClickPanel(50, 5);
  EXPECT_EQ(panel->Scroller->YPos, 0) << "three rows fit the dropped-down panel";
  // y 45 is in row 2, and x 150 is to the right of the short name, so the pixel shows the
  // background: cyan inverted is red.
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 45), kRed) << "the new entry, highlighted";
}

// The range is the entries less the rows that fit: 8 - 1 = 7 when collapsed, 8 - 3 = 5 at a height
// of 60, and 8 - 7 = 1 at 140.
TEST_F(PanelTest, ScrollRangeFollowsTheHeightOfTheDroppedDownPanel) {
  AddPaths({"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h"});
  EXPECT_EQ(panel->Scroller->YRange, 7);
  ClickPanel(50, 5);
  EXPECT_EQ(panel->Scroller->YRange, 5);
  // This click folds the panel, so that the next drop-down picks up the new height.
  ClickPanel(50, 5);
  panel->ExpandedHeight += 80;  // the tall dashboard
  ClickPanel(50, 5);
  EXPECT_EQ(Height(), 140);
  EXPECT_EQ(panel->Scroller->YRange, 1);
}

// The list holds eight entries: the first two names fill it, and the third gives the one box and
// the one beep.
TEST_F(PanelTest, ThreeFilesOnSixEntriesAddTwoAndWarnOnce) {
  AddPaths({"/a", "/b", "/c", "/d", "/e", "/f"});
  const int beeps = desk.Beeps();
  ASSERT_TRUE(DropOnPanel({"/x/Seven", "/x/Eight", "/x/Nine"}));
  EXPECT_EQ(panel->AppCount, 8);
  EXPECT_STREQ(panel->AppPaths[6], "/x/Seven");
  EXPECT_STREQ(panel->AppPaths[7], "/x/Eight");
  EXPECT_EQ(boxes, std::vector<std::string>{"ZivuVidod Full"});
  EXPECT_EQ(desk.Beeps(), beeps + 1);
  EXPECT_FALSE(panel->LastDropStillHeld());

  // The boxes add up over the test, so the list is emptied to see what the second drop alone
  // causes.
  boxes.clear();
  ASSERT_TRUE(DropOnPanel({"/x/Ten"}));
  EXPECT_EQ(panel->AppCount, 8);
  EXPECT_EQ(boxes, std::vector<std::string>{"ZivuVidod Full"});
  EXPECT_EQ(desk.Beeps(), beeps + 2);
  EXPECT_EQ(panel->drops.size(), 2u);
  EXPECT_FALSE(panel->LastDropStillHeld()) << "a drop on a full list is released too";
}

TEST_F(PanelTest, DroppedNamesThatCannotBeStoredWholeOrSafelyAreSkipped) {
  // One slash and APP_PATH_SIZE - 2 letters leave exactly one byte for the terminator; one more
  // character wouldn't fit.
  const std::string longest = "/" + std::string(APP_PATH_SIZE - 2, 'n');  // 139 characters
  struct Case {
    std::string name;
    bool added;
  } cases[] = {
      {"/tmp/plain name.exe", true},
      {longest, true},
      {longest + "x", false},
      {"/tmp/line\nApp_9=/bin/evil", false},
      {"/tmp/carriage\rreturn", false},
      {"/tmp/tab\there", false},
      {"/tmp/del\x7f", false},
      {"/tmp/caf\xe9", true},
  };
  // Control characters, 0x7f among them, rule a name out, but 0xe9 must pass: where char is signed
  // it is negative, and a bare comparison with the blank would take it for a control character.
  for (const Case& c : cases) {
    while (panel->AppCount > 0) panel->DeleteApp(0);
    ASSERT_TRUE(DropOnPanel({c.name, "/tmp/after"}));
    ASSERT_GE(panel->AppCount, 1);
    EXPECT_EQ(panel->AppCount, c.added ? 2 : 1) << c.name;
    EXPECT_STREQ(panel->AppPaths[panel->AppCount - 1], "/tmp/after")
        << "the names after a skipped one still count";
  }
}

TEST_F(PanelTest, ThumbnailIsTheIconHalvedOverCyanWithDarkPixelsWinning) {
  // Left half transparent; right half white with a black line on every other column.
  gdi::IconImage art{gdi::Surface(32, 32, 0xFFFFFF), gdi::Surface(32, 32, 0x000000)};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (x < 16) {
        // A white mask with a black image leaves the screen as it is, which makes the pixel
        // transparent.
        art.mask.At(x, y) = 0xFFFFFF;
        art.image.At(x, y) = 0x000000;
      } else if (x % 2 == 1) {
        // Each pair of columns now holds one white and one black pixel, so the halved picture
        // shows which of the two survives.
        art.image.At(x, y) = 0x000000;
      }
    }
  const win::HICON icon = gdi::CreateIconFromImage(art);
  panel->extract = [&](const char*) { return icon; };
  // Counted after the icon was made, so its release shows as one icon fewer.
  const gdi::ObjectCounts before = gdi::LiveObjects();
  AddPaths({"/bin/striped"});
  gdi::ObjectCounts expected = before;
  expected.bitmaps += 1;  // the thumbnail, and nothing else
  expected.icons -= 1;    // the extracted icon is released
  EXPECT_EQ(gdi::LiveObjects(), expected);

  const gdi::Surface* thumb = gdi::BitmapSurface(panel->AppIcons[0]);
  ASSERT_NE(thumb, nullptr);
  ASSERT_EQ(thumb->width, 16);
  ASSERT_EQ(thumb->height, 16);
  // The 16 transparent columns shrink to 8 of cyan, and the striped half comes out wholly black.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(thumb->At(x, y), x < 8 ? gdi::ToPixel(kCyan) : 0x000000u)
          << "thumbnail pixel " << x << ", " << y;
}

TEST_F(PanelTest, ADocumentGetsTheProgramsOwnIcon) {
  const std::filesystem::path doc = Scratch() / "Report.TXT";
  std::ofstream(doc) << "quarterly figures\n";
  panel->extract = nullptr;  // the real ExtractIcon
  ASSERT_TRUE(DropOnPanel({doc.string()}));
  ASSERT_EQ(panel->AppCount, 1);
  // The expected picture is made the same way, with the panel's own brush, and compared by its
  // pixels, since the two bitmaps have different handles.
  const win::HBITMAP own = MakeThumbnail(panel->HWindow, panel->BkBrush,
                                         win::LoadIcon(win::kProgramInstance, "TRELVIO"));
  EXPECT_EQ(gdi::BitmapSurface(panel->AppIcons[0])->pixels, gdi::BitmapSurface(own)->pixels);
  // This bitmap belongs to the test, not to the panel, so the test has to delete it.
  win::DeleteObject(own);
}

TEST_F(PanelTest, ThumbnailsMoveWithTheirPathsWhenAnEntryIsDeleted) {
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<win::HICON> icons;
  for (uint32_t c : colours)
    icons.push_back(gdi::CreateIconFromImage(
        {gdi::Surface(32, 32, c), gdi::Surface(32, 32, 0x000000)}));
  int next = 0;
  // Hands out one icon per added path in the order of the paths, so a colour identifies its entry.
  panel->extract = [&](const char*) { return icons[next++]; };
  AddPaths({"/bin/red", "/bin/green", "/bin/blue"});
  ClickPanel(50, 5);
  panel->SelectApp(2);
  // Blue, selected as row 2, moves up to row 1, and the selection has to move with it.
  panel->DeleteApp(0);
  desk.PumpUntilIdle();
  // Row 0 now shows green, row 1 blue (inverted: selected), both with their own names.
  EXPECT_STREQ(panel->AppPaths[0], "/bin/green");
  EXPECT_EQ(desk.Pixel(panel->HWindow, 10, 10), win::RGB(0, 255, 0));
  EXPECT_EQ(desk.Pixel(panel->HWindow, 10, 30), win::RGB(255, 255, 0)) << "blue, inverted";
  EXPECT_EQ(desk.Pixel(panel->HWindow, 10, 50), kCyan) << "the freed slot is not drawn";
}

// A full repaint must leave the object counts unchanged; destroying the dashboard must then give
// back exactly what the panel owned.
TEST_F(PanelTest, PaintingLeavesNoObjectBehindAndTheDestructorFreesThumbnails) {
  AddPaths({"/bin/a", "/bin/b"});
  desk.PumpUntilIdle();
  // Taken after the first painting has finished, so that only the forced repaint is measured.
  const gdi::ObjectCounts before = gdi::LiveObjects();
  win::InvalidateRect(panel->HWindow, nullptr, win::TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ(gdi::LiveObjects(), before);

  // This destroys the panel along with the dashboard, so panel must not be used from here on.
  dash.reset();
  gdi::ObjectCounts after = before;
  after.bitmaps -= 2;  // the thumbnails
  after.brushes -= 1;  // the panel's background
  EXPECT_EQ(gdi::LiveObjects(), after);
}

TEST_F(PanelTest, SnapshotOfTheDroppedDownPanelWithThreePrograms) {
  std::vector<win::HICON> icons;
  const uint32_t colours[] = {0xC00000, 0x008000, 0x000080};
  for (uint32_t c : colours) {
    gdi::IconImage art{gdi::Surface(32, 32, c), gdi::Surface(32, 32, 0x000000)};
    // Leaves a disc of radius 14 around (16, 16), since 14 * 14 = 196, and makes the rest of the
    // icon transparent.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((x - 16) * (x - 16) + (y - 16) * (y - 16) > 196) {
          art.mask.At(x, y) = 0xFFFFFF;  // the screen shows through, untouched
          art.image.At(x, y) = 0x000000;
        }
    icons.push_back(gdi::CreateIconFromImage(art));
  }
  int next = 0;
  panel->extract = [&](const char*) { return icons[next++]; };
  AddPaths({"/usr/bin/Editor", "/usr/bin/calc", "/opt/Games/mines.exe"});
  panel->SelectApp(1);
  ClickPanel(50, 5);
  ASSERT_EQ(panel->Expanded, 1);
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 25), kRed) << "the selected band, inverted";
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 5), kCyan);
  // Names in black from (24, top + 3), right of the 16 x 16 thumbnail at (4, top + 2).
  for (int row : {0, 2}) {
    // Row 1 is left out because its name is inverted too. If no black pixel is found, left stays
    // 999 and the upper bound below fails.
    int left = 999, top = 999;
    for (int y = row * 20; y < std::min(row * 20 + 20, 58); ++y)  // the client is 58 high
      for (int x = 20; x < 170; ++x)
        if (desk.Pixel(panel->HWindow, x, y) == win::RGB(0, 0, 0)) {
          left = std::min(left, x);
          top = std::min(top, y);
        }
    EXPECT_GE(left, 24) << "row " << row;
    // Two pixels of play, as a glyph may start slightly to the right of its origin.
    EXPECT_LE(left, 26) << "row " << row;
    EXPECT_GE(top, row * 20 + 3) << "row " << row;
  }
  EXPECT_EQ(desk.Pixel(panel->HWindow, 3, 10), kCyan) << "left of the thumbnail";
  EXPECT_NE(desk.Pixel(panel->HWindow, 4 + 8, 2 + 8), kCyan) << "the thumbnail's middle";
  test::SavePicture(desk.Snapshot(dash->HWindow), "launcher_dropped_down");
}

namespace {

// A 32 x 32 icon file holding one opaque picture of a single colour (32-bit DIB).
void WriteIconFile(const std::filesystem::path& path, uint8_t r, uint8_t g, uint8_t b) {
  std::string data;
  auto u8 = [&](int v) { data.push_back(static_cast<char>(v & 0xFF)); };
  // Built from bytes with the low one first, so the file is little-endian whatever machine writes
  // it.
  auto u16 = [&](int v) { u8(v), u8(v >> 8); };
  auto u32 = [&](uint32_t v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16)); };
  // The picture takes 32 * 32 * 4 = 4096 bytes. The mask has one bit per pixel, so a row of 32
  // pixels is 4 bytes and the whole 128.
  const uint32_t pixels = 32 * 32 * 4, mask = 32 * 4;
  u16(0), u16(1), u16(1);                                      // icon directory, one entry
  // The size covers the 40-byte header, picture and mask, 4264 bytes in all; the data starts at
  // 22, after the 6-byte directory and its 16-byte entry.
  u8(32), u8(32), u8(0), u8(0), u16(1), u16(32), u32(40 + pixels + mask), u32(22);
  u32(40), u32(32), u32(64), u16(1), u16(32), u32(0), u32(pixels + mask), u32(0), u32(0),
      u32(0), u32(0);                                          // header: XOR and AND halves
  // Stored as blue, green, red, alpha. The order of the rows doesn't matter, as they are all
  // alike.
  for (int i = 0; i < 32 * 32; ++i) u8(b), u8(g), u8(r), u8(0xFF);
  for (uint32_t i = 0; i < mask; ++i) u8(0);                   // every pixel opaque
  std::ofstream(path, std::ios::binary) << data;
}

}  // namespace

TEST_F(PanelTest, ADroppedIconFileShowsItsOwnPictureAndTheIconIsReleased) {
  const std::filesystem::path ico = Scratch() / "Magenta.ico";
  WriteIconFile(ico, 255, 0, 255);
  panel->extract = nullptr;  // the real ExtractIcon
  const gdi::ObjectCounts before = gdi::LiveObjects();
  ASSERT_TRUE(DropOnPanel({ico.string()}));
  ASSERT_EQ(panel->AppCount, 1);
  // Equal counts mean that the icon taken from the file was destroyed once its thumbnail was made.
  EXPECT_EQ(gdi::LiveObjects().icons, before.icons);
  const gdi::Surface* thumb = gdi::BitmapSurface(panel->AppIcons[0]);
  ASSERT_NE(thumb, nullptr);
  // Magenta throughout: an opaque icon lets no cyan through, and halving a single colour doesn't
  // change it.
  for (uint32_t p : thumb->pixels) ASSERT_EQ(p, 0xFF00FFu);
}

TEST_F(PanelTest, FilesDroppedBesideThePanelAreNotTaken) {
  // A point on the dashboard but outside the panel, so the drop reaches the window without adding
  // an entry.
  desk.Drop(dash->HWindow, 10, 60, {"/usr/bin/env"});
  EXPECT_EQ(panel->AppCount, 0);
}

TEST_F(PanelTest, ARightClickStartsTheProgramForReal) {
  const std::filesystem::path dir = Scratch();
  const std::filesystem::path marker = dir / "started";
#ifdef _WIN32
  const std::filesystem::path script = dir / "Leave-Marker.cmd";
  std::ofstream(script) << "@echo ran> \"" << marker.string() << "\"\r\n";
#else
  const std::filesystem::path script = dir / "Leave-Marker.sh";
  std::ofstream(script) << "#!/bin/sh\necho ran > '" << marker.string() << "'\n";
#endif
  // Includes the right to execute, without which a script can't be started directly on Linux.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // Makes the recording panel start the program as well as note the launch.
  panel->realLaunch = true;
  ASSERT_TRUE(DropOnPanel({script.string()}));
  ClickPanel(50, 10, host::Button::Right);
  ASSERT_EQ(panel->launches.size(), 1u);
  // The child runs on its own; give it a few seconds to leave its mark.
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the program never ran";
}

TEST_F(PanelTest, TheCollapsedScrollBarStepsThroughEntriesAndARightClickStartsTheOneShown) {
  AddPaths({"/bin/a", "/bin/b", "/bin/c"});
  // Adding leaves the newest entry selected, so the first one has to be selected explicitly.
  panel->SelectApp(0);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 9), kRed) << "the selected row, shown";
  win::SendMessage(panel->HWindow, win::WM_VSCROLL, win::SB_LINEDOWN, 0);
  desk.PumpUntilIdle();
  EXPECT_EQ(panel->Scroller->YPos, 1);
  EXPECT_EQ(panel->Selected, 0) << "scrolling does not select";
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 9), kCyan) << "the row shown is not selected";
  ClickPanel(50, 9, host::Button::Right);
  // The collapsed panel shows row 1, and the click starts that entry, not the selected row 0.
  EXPECT_EQ(panel->launches, std::vector<std::string>{"/bin/b"});
  EXPECT_EQ(panel->Selected, 1);
}

namespace {

// The collapsed panel's client pixels, as shown.
std::vector<win::COLORREF> ShownBand(test::TestDesktop& desk, win::HWND panel) {
  win::RECT client;
  win::GetClientRect(panel, &client);
  std::vector<win::COLORREF> band;
  // Row by row over the client area, which leaves out the border and the scroll bar, so two
  // results can be compared directly.
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) band.push_back(desk.Pixel(panel, x, y));
  return band;
}

}  // namespace

// Whatever changes the entry the collapsed panel shows, or its highlight, the screen
// shows the list as it now is: what a full repaint would draw.
TEST_F(PanelTest, TheCollapsedPanelShowsTheListAsItIsAfterEachChange) {
  struct Case {
    const char* name;
    std::vector<const char*> before;
    // A 5 lies beyond the entries of its case, so no row is highlighted until the change selects
    // one.
    int16_t selected;
    std::function<void()> change;
  } cases[] = {
      {"a first drop on the empty list", {}, 0,
       [this] { ASSERT_TRUE(DropOnPanel({"/bin/alpha"})); }},
      {"deleting the only entry", {"/bin/alpha"}, 0,
       [this] { panel->DeleteApp(-1); }},
      {"deleting the shown, selected entry", {"/bin/alpha", "/bin/beta"}, 0,
       [this] { panel->DeleteApp(-1); }},
      {"deleting the entry before the shown one", {"/bin/alpha", "/bin/beta", "/bin/gamma"}, 0,
       [this] {
         // With the second entry on show, deleting the first shifts the list under the view,
         // though the deleted row itself isn't visible.
         panel->Scroller->ScrollTo(0, 1);
         desk.PumpUntilIdle();
         panel->DeleteApp(0);
       }},
      {"selecting the shown row without scrolling", {"/bin/alpha", "/bin/beta"}, 5,
       [this] { panel->SelectApp(0); }},
      {"a right click on the shown row", {"/bin/alpha", "/bin/beta"}, 5,
       [this] { ClickPanel(50, 9, host::Button::Right); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (panel->AppCount > 0) panel->DeleteApp(0);
    for (const char* p : c.before) {
      // AddApp takes a writable buffer, so the literal is copied first.
      std::string buffer = p;
      panel->AddApp(buffer.data());
    }
    // Set directly, past SelectApp, so nothing is repainted for it; the full repaint below brings
    // the screen into step before the change.
    panel->Selected = c.selected;
    panel->Scroller->ScrollTo(0, 0);
    win::InvalidateRect(panel->HWindow, nullptr, win::TRUE);
    desk.PumpUntilIdle();
    ASSERT_EQ(panel->Expanded, 0);

    c.change();
    desk.PumpUntilIdle();
    // Taken before the forced repaint: it holds just what the change itself caused to be redrawn.
    const std::vector<win::COLORREF> shown = ShownBand(desk, panel->HWindow);
    win::InvalidateRect(panel->HWindow, nullptr, win::TRUE);
    desk.PumpUntilIdle();
    // Compared inside EXPECT_TRUE, so that a failure doesn't print thousands of pixel values.
    EXPECT_TRUE(shown == ShownBand(desk, panel->HWindow)) << "the screen shows an old list";
  }
}

TEST_F(PanelTest, AFirstDropShowsTheEntryHighlightedAndDeletingItLeavesCyan) {
  ASSERT_TRUE(DropOnPanel({"/bin/alpha"}));
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 9), kRed);
  panel->DeleteApp(-1);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(panel->HWindow, 150, 9), kCyan);
  // This point lies inside the 16 x 16 thumbnail at (4, 2), where a leftover picture would show.
  EXPECT_EQ(desk.Pixel(panel->HWindow, 12, 9), kCyan) << "no thumbnail left behind";
}

// Windows takes the second press of a double click on a scroll arrow as a press.
TEST_F(PanelTest, ADoubleClickOnTheDownArrowScrollsTwoRows) {
  AddPaths({"/bin/a", "/bin/b", "/bin/c", "/bin/d"});
  panel->Scroller->ScrollTo(0, 0);
  desk.PumpUntilIdle();
  win::RECT client;
  win::GetClientRect(panel->HWindow, &client);
  // The scroll bar lies right of the client area, so its middle is half a bar's width beyond
  // client.right.
  const int stripX = client.right + win::GetSystemMetrics(win::SM_CXVSCROLL) / 2;
  desk.Advance(1000);
  desk.DoubleClick(panel->HWindow, stripX, client.bottom - 3);
  // Four entries give a range of 3, so two steps from row 0 end at 2 without being cut short.
  EXPECT_EQ(panel->Scroller->YPos, 2);
  // Keeps the next press from being counted together with the double click before it.
  desk.Advance(1000);
  desk.DoubleClick(panel->HWindow, stripX, 2);
  EXPECT_EQ(panel->Scroller->YPos, 0) << "and the up arrow back";
  EXPECT_EQ(panel->Expanded, 0) << "the scroll bar is no click on the list";
}
