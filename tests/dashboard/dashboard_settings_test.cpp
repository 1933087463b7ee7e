// The dashboard's state across a close and a start, on real profile files; drawing
// objects over many paints and after the window is gone; the entry point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/run_line.h"
#include "app/trelvio_app.h"
#include "app/win_main.h"
#include "dashboard_fixture.h"
#include "platform/gdi/gdi_services.h"

namespace dash {
namespace {

// Drives whole sessions of the dashboard on real profile files: a test opens it, changes it with
// messages and clicks, closes it, then opens it again and compares what was loaded. State passes
// between sessions through the files, so Close has to come before the reopening or before a file
// is read. Other tests count live drawing objects around a session, or call WinMain itself while
// an idle hook plays the user.
class DashboardSettings : public DashboardTest {
 protected:
  std::filesystem::path IniPath() const {
    return std::filesystem::path(configDir_) / "trelvio" / "trelvio.ini";
  }
};

TEST_F(DashboardSettings, EverythingComesBackAfterARestart) {
  OpenOnProfiles();
  char first[] = "/usr/bin/xclock";
  char second[] = "/usr/bin/XEyes";
  wnd->Launcher->AddApp(first);
  wnd->Launcher->AddApp(second);
  ASSERT_EQ(wnd->Launcher->Selected, 1);
  win::MoveWindow(H(), 100, 200, 322, 102, win::TRUE);
  // The check boxes start at y 105, below the 100 rows of the short client area, so the window
  // must be tall before a click can reach one.
  win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);
  desk.PumpUntilIdle();
  desk.Click(wnd->AlwaysOnTopBox->HWindow, 5, 10);
  ASSERT_TRUE(HostTopmost());
  Close();
  ASSERT_TRUE(std::filesystem::exists(IniPath()));

  OpenOnProfiles();
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{100, 200, 422, 382}));
  EXPECT_EQ(wnd->Maximized, 1);
  EXPECT_EQ(wnd->Launcher->ExpandedHeight, 140);
  ASSERT_EQ(wnd->Launcher->AppCount, 2);
  EXPECT_STREQ(wnd->Launcher->AppPaths[0], "/usr/bin/xclock");
  EXPECT_STREQ(wnd->Launcher->AppPaths[1], "/usr/bin/XEyes");
  EXPECT_EQ(wnd->Launcher->Selected, 1);
  EXPECT_EQ(wnd->AlwaysOnTopBox->HandleMessage(win::BM_GETCHECK), win::BF_CHECKED);
  EXPECT_TRUE(HostTopmost());
  EXPECT_EQ(wnd->LoadWithWindowsBox->HandleMessage(win::BM_GETCHECK), win::BF_UNCHECKED);
  EXPECT_EQ(wnd->StartMinimized, 0);
}

// The first session saves 30, 60. The second moves to 400, 300 and closes as an icon, which must
// leave the saved coordinates alone, so the third opens with 30, 60.
TEST_F(DashboardSettings, ClosingMinimisedKeepsThePositionAndStartsMinimised) {
  OpenOnProfiles();
  win::MoveWindow(H(), 30, 60, 322, 102, win::TRUE);
  Close();
  OpenOnProfiles();
  win::MoveWindow(H(), 400, 300, 322, 102, win::TRUE);
  desk.Click(wnd->MinButton->HWindow, 5, 5);
  Close();

  OpenOnProfiles();
  EXPECT_EQ(wnd->Attr.X, 30);
  EXPECT_EQ(wnd->Attr.Y, 60);
  EXPECT_EQ(wnd->StartMinimized, 1);
  // The window opens at its normal size; the first timer tick, after 1000 ms, makes it an icon.
  desk.Advance(1000);
  EXPECT_TRUE(win::IsIconic(H()));
}

TEST_F(DashboardSettings, LoadWithWindowsAddsAndRemovesTheProgram) {
  OpenOnProfiles();
  win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);
  desk.PumpUntilIdle();
  desk.Click(wnd->LoadWithWindowsBox->HWindow, 5, 10);
  Close();
  ProfileSettingsStore desktop("win.ini");
  const std::string self = std::string(win::GetModulePath());
  EXPECT_EQ(desktop.ReadString("windows", "run", "", 4096), self);

  // With the program between two others, the removal must take out its own path and one space, and
  // keep both neighbours in order.
  desktop.WriteString("windows", "run", ("/usr/bin/xclock " + self + " /usr/bin/xeyes").c_str());
  OpenOnProfiles();
  EXPECT_EQ(wnd->LoadWithWindowsBox->HandleMessage(win::BM_GETCHECK), win::BF_CHECKED);
  desk.Click(wnd->LoadWithWindowsBox->HWindow, 5, 10);
  Close();
  EXPECT_EQ(desktop.ReadString("windows", "run", "", 4096), "/usr/bin/xclock /usr/bin/xeyes");
}

TEST_F(DashboardSettings, DrawingObjectsAfterManyPaintsAndAfterTheWindow) {
  const gdi::ObjectCounts start = gdi::LiveObjects();
  Open();
  const gdi::ObjectCounts open = gdi::LiveObjects();
  for (int i = 0; i < 100; ++i) {
    win::InvalidateRect(H(), nullptr, win::TRUE);
    // Ten of the hundred rounds also change the share, from 0 to 90 in steps of 10, so the gauge
    // is redrawn with new figures.
    if (i % 10 == 0) g_sample.freeResourcesPercent = static_cast<unsigned>(i);
    win::SendMessage(H(), win::WM_TIMER, TIMER_SAMPLE, 0);
    desk.PumpUntilIdle();
  }
  EXPECT_EQ(gdi::LiveObjects(), open);
  for (int i = 0; i < 3; ++i) {
    win::SendMessage(H(), win::WM_COMMAND, CM_SIZETOGGLE, 0);
    desk.PumpUntilIdle();
  }
  Close();
  // Compared with the count from before Open, so what the window held while it was open must be
  // gone too.
  EXPECT_EQ(gdi::LiveObjects(), start);
}

TEST_F(DashboardSettings, WinMainRunsTheDashboardUntilItCloses) {
  bool closed = false;
  // WinMain returns only after the window closes, so the hook has to end it from inside. WM_CLOSE
  // is posted, not sent, and is handled by the message loop after the hook returns; the flag keeps
  // it to one.
  desk.SetIdleHook([&] {
    if (closed) return;
    const win::HWND w = win::FindWindow(nullptr, "Trelvio 3.10");
    if (!w) return;
    closed = true;
    win::PostMessage(w, win::WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WinMain(win::kProgramInstance, 0, "--ignored", win::SW_SHOWNORMAL), 0);
  desk.SetIdleHook(nullptr);
  EXPECT_TRUE(closed);
  EXPECT_EQ(win::FindWindow(nullptr, "Trelvio 3.10"), 0);
  EXPECT_TRUE(std::filesystem::exists(IniPath()));
}

TEST_F(DashboardSettings, SecondCopyShowsTheNoteThenActivatesTheFirst) {
  Open();
  win::SendMessage(H(), win::WM_ACTIVATE, win::WA_INACTIVE, 0);
  desk.PumpUntilIdle();
  ASSERT_FALSE(wnd->Active);
  // activeDuringNote starts true, so the check below passes only if the hook ran and found the
  // running copy inactive.
  bool noteSeen = false, activeDuringNote = true;
  desk.SetIdleHook([&] {
    if (noteSeen) return;
    noteSeen = win::FindWindow(nullptr, "Note") != 0;
    activeDuringNote = wnd->Active;
    desk.QueueKey(win::VK_RETURN);
  });
  EXPECT_EQ(WinMain(win::kProgramInstance, 1, "", win::SW_SHOWNORMAL), 0);
  desk.SetIdleHook(nullptr);
  desk.PumpUntilIdle();
  EXPECT_TRUE(noteSeen);
  EXPECT_FALSE(activeDuringNote);  // the running copy comes forward only after the note
  EXPECT_TRUE(wnd->Active);
  EXPECT_EQ(ApplicationModule(), nullptr);
}

TEST_F(DashboardSettings, SecondCopyLeavesAMinimisedFirstCopyAlone) {
  Open();
  desk.Click(wnd->MinButton->HWindow, 5, 5);
  // The minimise button set FreeMem to 0, so this tick sees a change and replaces the title
  // "Trelvio 3.10".
  win::SendMessage(H(), win::WM_TIMER, TIMER_SAMPLE, 0);  // the icon title now shows figures
  desk.SetIdleHook([&] { desk.QueueKey(win::VK_RETURN); });
  EXPECT_EQ(WinMain(win::kProgramInstance, 1, "", win::SW_SHOWNORMAL), 0);
  desk.SetIdleHook(nullptr);
  desk.PumpUntilIdle();
  EXPECT_TRUE(win::IsIconic(H()));
}

}  // namespace
}  // namespace dash
