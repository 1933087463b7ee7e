/*
 * Runs a program's life: construction publishes the object through two global pointers, Run has
 * InitMainWindow supply a window, creates and shows it, then pumps messages until WM_QUIT, and the
 * destructor tears down the window and withdraws the pointers.
 */
#include "platform/owl/application.h"

namespace {
TApplication* theApplication = nullptr;
}  // namespace

TApplication* ApplicationModule() { return theApplication; }

TApplication::TApplication(const char* name, win::HINSTANCE instance,
                           win::HINSTANCE prevInstance, const char* cmdLine, int cmdShow,
                           TModule*& globalModule)
    : TModule(name, instance),
      PrevInstance(prevInstance),
      CmdLine(cmdLine ? cmdLine : ""),
      CmdShow(cmdShow),
      GlobalRef(globalModule) {
  GlobalRef = this;
  theApplication = this;
}

TApplication::~TApplication() {
  // No longer the main window: its end must not post WM_QUIT into a later loop.
  TFrameWindow* window = MainWindow;
  MainWindow = nullptr;
  if (window) {
    window->Destroy();
    delete window;
  }
  // Cleared only if still ours, so a later application object that replaced the pointer keeps it.
  if (theApplication == this) theApplication = nullptr;
  if (GlobalRef == this) GlobalRef = nullptr;
}

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, GetName())); }

bool TApplication::CanClose() { return MainWindow ? MainWindow->CanClose() : true; }

TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window) {
  TFrameWindow* previous = MainWindow;
  MainWindow = window;
  return previous;
}

int TApplication::Run() {
  InitMainWindow();
  if (!MainWindow) {
    win::MessageBox(0, "No main window", GetName(), win::MB_OK | win::MB_ICONSTOP);
    return -1;
  }
  if (!MainWindow->Create()) {
    win::MessageBox(0, "The main window could not be created", GetName(),
                    win::MB_OK | win::MB_ICONSTOP);
    return -1;
  }
  MainWindow->ShowWindow(CmdShow);
  return MessageLoop();
}

int TApplication::MessageLoop() {
  win::MSG msg;
  // GetMessage gives 0 for WM_QUIT, which ends the loop with that message still in msg.
  while (win::GetMessage(&msg, 0, 0, 0)) {
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  // The exit code is read as a signed 16-bit value: a wParam of 0xFFFF comes back as -1.
  return static_cast<int16_t>(msg.wParam);
}
