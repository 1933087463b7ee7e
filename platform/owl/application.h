// TApplication: the application object. It owns the main window, runs the message loop
// and answers whether the program may close.
#pragma once

#include "platform/owl/frame_window.h"
#include "platform/owl/module.h"

class TApplication : public TModule {
 public:
  // Sets globalModule (the framework's global module pointer by default) and
  // ApplicationModule() to this object.
  TApplication(const char* name, win::HINSTANCE instance, win::HINSTANCE prevInstance,
               const char* cmdLine, int cmdShow, TModule*& globalModule = GlobalModule);
  // Destroys the main window if it still exists and deletes its object.
  ~TApplication() override;

  // Called by Run: makes the main window and hands it to SetMainWindow. The base makes a
  // plain TFrameWindow titled with the application's name.
  virtual void InitMainWindow();
  // May the application close? The base asks the main window (true when there is none).
  virtual bool CanClose();

  // Takes ownership of window; gives the previous main window (now the caller's).
  TFrameWindow* SetMainWindow(TFrameWindow* window);
  TFrameWindow* GetMainWindow() const { return MainWindow; }

  // InitMainWindow; a missing main window is reported in a message box "No main window"
  // and Run returns -1 (likewise when its window cannot be created). Otherwise creates
  // the main window (its SetupWindow runs inside), shows it with the show command, and
  // pumps messages until WM_QUIT; gives WM_QUIT's wParam.
  int Run();
  // The message loop alone, until WM_QUIT; gives its wParam.
  int MessageLoop();

  win::HINSTANCE GetPrevInstance() const { return PrevInstance; }
  const char* GetCmdLine() const { return CmdLine.c_str(); }
  int GetCmdShow() const { return CmdShow; }

 private:
  win::HINSTANCE PrevInstance;
  std::string CmdLine;
  int CmdShow;
  TFrameWindow* MainWindow = nullptr;
  TModule*& GlobalRef;
};

// The application object, or null while there is none.
TApplication* ApplicationModule();
