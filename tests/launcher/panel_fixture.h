// A launcher panel in a stand-in dashboard on the headless desktop. Launches and icon
// extraction are recorded or steered by the test; message boxes are answered with OK and
// their captions kept, in order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "launcher/app_window.h"
#include "tests/fixtures/test_desktop.h"
#include "tests/fixtures/test_pictures.h"
#include "platform/owl/window.h"

namespace test {

// The dashboard's client area as far as the panel cares: a bordered popup of 322 x 102.
class TStandInDashboard : public TWindow {
 public:
  TStandInDashboard() : TWindow(nullptr, "Launcher stand-in") {
    Attr.Style = win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER;
    Attr.X = 100;
    Attr.Y = 100;
    Attr.W = 322;
    Attr.H = 102;
  }
};

class TRecordingPanel : public TAppWindow {
 public:
  explicit TRecordingPanel(TWindow* parent) : TAppWindow(parent, "App_Wnd", 120, 24, 190, 20) {}

  std::vector<std::string> launches;
  bool realLaunch = false;  // also start the program through WinExec
  std::vector<win::HDROP> drops;  // every drop handle the panel was handed

  void EvDropRecorded(win::HDROP drop) {
    drops.push_back(drop);
    EvDropFiles(drop);
  }
  // Is the last drop handle still held? A handled drop must have been finished.
  bool LastDropStillHeld() const {
    return !drops.empty() && win::DragQueryFile(drops.back(), 0xFFFF, nullptr, 0) != 0;
  }
  DECLARE_RESPONSE_TABLE(TRecordingPanel);
  // What ExtractIcon gives; null asks the real one. By default every file is a document.
  std::function<win::HICON(const char*)> extract = [](const char*) -> win::HICON { return 1; };

 protected:
  void RunProgram(const char* commandLine, int showCmd) override {
    launches.push_back(commandLine);
    EXPECT_EQ(showCmd, win::SW_SHOW);
    if (realLaunch) TAppWindow::RunProgram(commandLine, showCmd);
  }
  win::HICON ExtractAppIcon(const char* path) override {
    return extract ? extract(path) : TAppWindow::ExtractAppIcon(path);
  }
};

class PanelTest : public ::testing::Test {
 protected:
  static constexpr win::COLORREF kCyan = win::RGB(0, 255, 255);
  static constexpr win::COLORREF kRed = win::RGB(255, 0, 0);

  TestDesktop desk;
  std::unique_ptr<TStandInDashboard> dash;
  TRecordingPanel* panel = nullptr;
  std::vector<std::string> boxes;  // captions of the message boxes shown

  void SetUp() override {
    desk.SetIdleHook([this] { AnswerMessageBoxes(); });
    dash = std::make_unique<TStandInDashboard>();
    panel = new TRecordingPanel(dash.get());
    ASSERT_TRUE(dash->Create());
    ASSERT_NE(panel->HWindow, 0);
    desk.PumpUntilIdle();
  }
  void TearDown() override {
    if (HasFailure() && dash) SavePicture(desk.Snapshot(dash->HWindow), "failed_" + TestName());
    dash.reset();
    std::error_code ignored;
    std::filesystem::remove_all(ScratchPath(), ignored);
  }

  // The panel's outer height.
  int Height() const {
    win::RECT r;
    win::GetWindowRect(panel->HWindow, &r);
    return r.bottom - r.top;
  }
  void AddPaths(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
      std::string buffer = p;
      panel->AddApp(buffer.data());
    }
    desk.PumpUntilIdle();
  }
  // A click that cannot pair with the one before into a double click.
  void ClickPanel(int x, int y, host::Button button = host::Button::Left) {
    desk.Advance(1000);
    desk.Click(panel->HWindow, x, y, button);
  }
  bool DropOnPanel(const std::vector<std::string>& paths) {
    return desk.Drop(panel->HWindow, 50, 10, paths);
  }

  // A folder of this test's own, removed afterwards.
  std::filesystem::path Scratch() {
    std::filesystem::create_directories(ScratchPath());
    return ScratchPath();
  }

 private:
  static std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  static std::filesystem::path ScratchPath() {
    return std::filesystem::temp_directory_path() / ("trelvio-launcher-" + TestName());
  }
  // Called only while a modal loop waits for input: each call finds the box that loop
  // runs, which Enter then closes.
  void AnswerMessageBoxes() {
    if (boxes.size() > 20) return;  // a box that ignores Enter: let the host complain
    for (const char* caption : {"ZivuVidod Full", "Note"}) {
      if (win::FindWindow(nullptr, caption) != 0) {
        boxes.push_back(caption);
        desk.Host().InjectKey(host::EventType::KeyDown, win::VK_RETURN);
        desk.Host().InjectKey(host::EventType::KeyUp, win::VK_RETURN);
        return;
      }
    }
  }
};

}  // namespace test
