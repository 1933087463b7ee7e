// Add Application from the popup menu, and the dashboard's keyboard: Alt+Space opens the
// menu, Alt+F4 closes with the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/user/control_messages.h"
#include "tests/commdlg/file_tree.h"
#include "tests/dashboard/dashboard_fixture.h"

namespace {

constexpr int kEdit = 1152, kDirLabel = 1088;

class AddApplication : public dash::DashboardTest {
 protected:
  void SetUp() override {
    DashboardTest::SetUp();
    const char* old = std::getenv("HOME");
    oldHome_ = old ? old : "";
    setenv("HOME", tree.Path().c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", oldHome_.c_str(), 1);
    DashboardTest::TearDown();
  }

  // The one shown modal top-level window (a dialog or message box), or 0.
  win::HWND Modal() {
    for (host::WindowId id : desk.Host().Windows()) {
      const auto* w = desk.Host().Window(id);
      if (w && w->params.modalDialog && w->state != host::ShowState::Hidden) return user::WindowFromHost(id);
    }
    return 0;
  }
  // Runs action; each step runs when the program next waits for input (steps that only
  // look run on at once). After the last step a dialog still open is cancelled.
  void Script(std::vector<std::function<void()>> steps, const std::function<void()>& action) {
    size_t next = 0;
    desk.SetIdleHook([&] {
      while (!desk.Host().HasPendingEvents()) {
        if (next < steps.size()) {
          steps[next++]();
          continue;
        }
        if (win::HWND m = Modal()) win::PostMessage(m, win::WM_COMMAND, win::IDCANCEL, 0);
        host::Event wake;
        wake.type = host::EventType::Wake;
        desk.Host().Inject(wake);
      }
    });
    action();
    desk.PumpUntilIdle();
    desk.SetIdleHook(nullptr);
  }
  void AltKey(int vk) {
    desk.Host().InjectKey(host::EventType::KeyDown, win::VK_MENU);
    desk.QueueKey(vk);
    desk.Host().InjectKey(host::EventType::KeyUp, win::VK_MENU);
  }
  // Alt+Space, then A: the menu's "&Add Application" by the keyboard alone.
  void AddByKeyboard(std::vector<std::function<void()>> inDialog) {
    std::vector<std::function<void()>> steps{[&] { desk.QueueKey('A'); desk.Host().InjectText("a"); }};
    for (auto& s : inDialog) steps.push_back(s);
    Script(steps, [&] {
      desk.Host().AdvanceClock(1000);
      AltKey(win::VK_SPACE);
      desk.PumpUntilIdle();
    });
  }
  std::string Text(win::HWND hwnd) {
    char buf[300];
    win::GetWindowText(hwnd, buf, sizeof buf);
    return buf;
  }

  ftest::FileTree tree;
  std::string oldHome_;
};

TEST_F(AddApplication, AltSpaceOpensTheMenuAtTheSystemBox) {
  Open();
  win::POINT menuAt{0, 0};
  bool menuOpen = false;
  Script({[&] {
            for (host::WindowId id : desk.Host().Windows()) {
              const auto* w = desk.Host().Window(id);
              if (w && w->params.popupMenu && w->state != host::ShowState::Hidden) {
                menuOpen = true;
                menuAt = win::POINT{static_cast<int16_t>(w->params.x), static_cast<int16_t>(w->params.y)};
              }
            }
            desk.QueueKey(win::VK_ESCAPE);
          }},
         [&] {
           desk.Host().AdvanceClock(1000);
           AltKey(win::VK_SPACE);
           desk.PumpUntilIdle();
         });
  EXPECT_TRUE(menuOpen);
  win::POINT box{4, 15};
  win::ClientToScreen(H(), &box);
  EXPECT_EQ(menuAt.x, box.x);
  EXPECT_EQ(menuAt.y, box.y);
  EXPECT_TRUE(win::IsWindow(H()));
}

TEST_F(AddApplication, EscapeInTheDialogAddsNothing) {
  Open();
  file.ClearLog();
  std::string title, folder, name;
  AddByKeyboard({[&] {
                   win::HWND dlg = Modal();
                   ASSERT_NE(dlg, 0);
                   title = Text(dlg);
                   folder = Text(win::GetDlgItem(dlg, kDirLabel));
                   name = Text(win::GetDlgItem(dlg, kEdit));
                   desk.QueueKey(win::VK_ESCAPE);
                 }});
  EXPECT_EQ(title, "Add Application");
  EXPECT_EQ(folder, tree.Path());  // the home folder at first
  EXPECT_EQ(name, "*.exe;*.com;*.bat;*.pif;*.desktop");  // the menu's letter typed nothing
  EXPECT_EQ(Modal(), 0);
  EXPECT_EQ(wnd->Launcher->AppCount, 0);
  EXPECT_TRUE(file.Writes().empty());
  EXPECT_TRUE(win::IsWindow(H()));
}

TEST_F(AddApplication, ATypedPathIsAddedAsADroppedFileAndTheNextDialogOpensBesideIt) {
  Open();
  AddByKeyboard({[&] {
    desk.Host().InjectText("My Tools/Run Me.sh");  // a blank inside, capitals
    desk.QueueKey(win::VK_RETURN);
  }});
  ASSERT_EQ(wnd->Launcher->AppCount, 1);
  // Stored as a drop stores it: the file's own name (found without regard to case),
  // selected, with a thumbnail.
  EXPECT_EQ(std::string(wnd->Launcher->AppPaths[0]), tree.Path("My Tools/run me.sh"));
  EXPECT_EQ(wnd->Launcher->Selected, 0);
  EXPECT_NE(wnd->Launcher->AppIcons[0], 0);
  std::string folder;
  AddByKeyboard({[&] {
    folder = Text(win::GetDlgItem(Modal(), kDirLabel));
    desk.QueueKey(win::VK_ESCAPE);
  }});
  EXPECT_EQ(folder.substr(folder.size() - 9), "/My Tools");
  EXPECT_EQ(wnd->Launcher->AppCount, 1);
}

TEST_F(AddApplication, AFullListShowsItsMessageInsteadOfTheDialog) {
  Open();
  for (int i = 0; i < MAX_APPS; ++i) {
    char path[APP_PATH_SIZE];
    std::snprintf(path, sizeof path, "/usr/bin/prog%d", i);
    wnd->Launcher->AddApp(path);
  }
  std::string shown;
  const int beeps = desk.Beeps();
  Script({[&] {
            win::HWND m = Modal();
            shown = m ? Text(m) : "";
            desk.QueueKey(win::VK_RETURN);
          }},
         [&] { win::SendMessage(H(), win::WM_COMMAND, CM_ADDAPP, 0); });
  EXPECT_EQ(shown, "ZivuVidod Full");
  EXPECT_EQ(desk.Beeps() - beeps, 1);
  EXPECT_EQ(wnd->Launcher->AppCount, MAX_APPS);
}

TEST_F(AddApplication, AltF4ClosesWithTheSave) {
  Open();
  file.ClearLog();
  AltKey(win::VK_F4);
  desk.PumpUntilIdle();
  EXPECT_EQ(wnd->HWindow, 0);
  EXPECT_FALSE(file.Writes().empty());
  wnd.reset();
}

}  // namespace
