// The application object: Run's order, the message loop's end, closing and shutting down.
#include <string>
#include <vector>

#include "tests/owl/owl_fixture.h"

using namespace win;
using owltest::TRecorder;

namespace {

class ApplicationTest : public owltest::DesktopTest {};

// Records what the main window saw during set-up.
class TMain : public TRecorder {
 public:
  TMain() : TRecorder("Main") {}
  // Samples the iconic state after the base's set-up has run, so the Run test can tell whether the
  // show command had already been applied at that point.
  void SetupWindow() override {
    TRecorder::SetupWindow();
    IconicInSetup = IsIconic();
  }
  // Starts true, so a set-up that never ran fails the Run test's EXPECT_FALSE instead of passing
  // unnoticed.
  bool IconicInSetup = true;
};

class TTestApp : public TApplication {
 public:
  explicit TTestApp(int cmdShow = SW_SHOWNORMAL, bool makeWindow = true)
      : TApplication("TestApp", kProgramInstance, 0, "", cmdShow), MakeWindow(makeWindow) {}
  void InitMainWindow() override {
    ++InitCalls;
    if (MakeWindow) {
      Main = new TMain;
      // From here the application owns the window and deletes it in its own destructor; Main is
      // only a second pointer to it and dangles once the application is gone.
      SetMainWindow(Main);
    }
  }
  bool CanClose() override {
    ++AppCanCloseCalls;
    return TApplication::CanClose();
  }
  bool MakeWindow;
  int InitCalls = 0;
  int AppCanCloseCalls = 0;
  TMain* Main = nullptr;
};

TEST_F(ApplicationTest, TheApplicationIsTheGlobalModuleWhileItLives) {
  EXPECT_EQ(ApplicationModule(), nullptr);
  {
    TTestApp app;
    EXPECT_EQ(ApplicationModule(), &app);
    EXPECT_EQ(GlobalModule, &app);
    TRecorder w;
    EXPECT_EQ(w.GetApplication(), &app);
    EXPECT_EQ(w.GetModule(), &app);
  }
  EXPECT_EQ(ApplicationModule(), nullptr);
  // Built after the application's scope has ended, so it falls back to the program's module.
  TRecorder orphan;
  EXPECT_EQ(orphan.GetModule(), &ProgramModule());
  EXPECT_EQ(orphan.GetInstance(), kProgramInstance);
}

TEST_F(ApplicationTest, RunSetsUpBeforeShowingAndEndsWhenTheMainWindowCloses) {
  // Starting minimised makes the order visible: the window can be iconic only once the show
  // command has been applied.
  TTestApp app(SW_SHOWMINIMIZED);
  int idle = 0;
  bool wasIconic = false;
  // Drives the loop from inside Run, one stage each time it goes idle: 1 posts a close that is
  // refused, 2 posts one that is accepted, and a third call means the loop outlived its window.
  desk.SetIdleHook([&] {
    ++idle;
    HWND h = app.Main->HWindow;
    if (idle == 1) {
      wasIconic = IsIconic(h);
      app.Main->AllowClose = false;
      PostMessage(h, WM_CLOSE, 0, 0);  // refused: the loop goes on
    } else if (idle == 2) {
      EXPECT_TRUE(IsWindow(h));
      app.Main->AllowClose = true;
      PostMessage(h, WM_CLOSE, 0, 0);
    } else {
      ADD_FAILURE() << "the loop did not end with the main window";
      // Ends the loop, so a failing test does not hang.
      PostQuitMessage(1);
    }
    // Wake the loop up to find the posted message.
    desk.Host().InjectMouse(host::EventType::MouseMove, 1000, 700, host::Button::Left);
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.InitCalls, 1);
  EXPECT_EQ(app.Main->SetupCalls, 1);
  EXPECT_FALSE(app.Main->IconicInSetup);  // set-up ran before the show command
  EXPECT_TRUE(wasIconic);                 // which was then applied
  EXPECT_EQ(app.Main->CanCloseCalls, 2);
  EXPECT_EQ(app.AppCanCloseCalls, 2);  // the main window's close asks the application
  EXPECT_EQ(app.Main->HWindow, 0);
}

TEST_F(ApplicationTest, QueryEndSessionIsAnsweredByTheMainWindowsCanClose) {
  TTestApp app;
  app.InitMainWindow();
  ASSERT_TRUE(app.Main->Create());
  for (bool allow : {true, false}) {
    app.Main->AllowClose = allow;
    // Both counters run on through the loop, so each pass compares with the values just before its
    // own message.
    const int before = app.Main->CanCloseCalls;
    const int appBefore = app.AppCanCloseCalls;
    EXPECT_EQ(SendMessage(app.Main->HWindow, WM_QUERYENDSESSION, 0, 0), allow ? TRUE : FALSE);
    EXPECT_EQ(app.Main->CanCloseCalls, before + 1);
    EXPECT_EQ(app.AppCanCloseCalls, appBefore + 1);
    EXPECT_TRUE(IsWindow(app.Main->HWindow));  // asking does not close
  }
}

TEST_F(ApplicationTest, TheApplicationDeletesItsMainWindowWithoutLeavingAQuit) {
  // Destroyed() counts for the whole process, across tests, so only the difference is meaningful.
  const int before = *TRecorder::Destroyed();
  HWND h = 0;
  {
    TTestApp app;
    app.InitMainWindow();
    ASSERT_TRUE(app.Main->Create());
    h = app.Main->HWindow;
  }
  EXPECT_EQ(*TRecorder::Destroyed(), before + 1);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(user::QuitPending());  // a later loop must not end at once
}

TEST_F(ApplicationTest, AMissingMainWindowIsReportedAndRunReturns) {
  TTestApp app(SW_SHOWNORMAL, /*makeWindow=*/false);
  std::string shown;
  int idle = 0;
  desk.SetIdleHook([&] {
    // The report is a modal box: note the titles on the screen and dismiss it.
    if (++idle > 1) {
      ADD_FAILURE() << "the report was not dismissed by Enter";
      PostQuitMessage(0);
      desk.Host().InjectMouse(host::EventType::MouseMove, 1000, 700, host::Button::Left);
      return;
    }
    // This application makes no window of its own, so a title containing TestApp comes from the
    // report.
    for (HWND w : user::TopLevelWindows()) {
      char title[64] = {};
      GetWindowText(w, title, sizeof title);
      shown += title;
    }
    desk.Host().InjectKey(host::EventType::KeyDown, VK_RETURN);
    desk.Host().InjectKey(host::EventType::KeyUp, VK_RETURN);
  });
  EXPECT_EQ(app.Run(), -1);
  EXPECT_EQ(app.InitCalls, 1);
  EXPECT_NE(shown.find("TestApp"), std::string::npos);
  EXPECT_TRUE(user::TopLevelWindows().empty());
}

}  // namespace
