#include "app/win_main.h"

#include "app/trelvio_app.h"
#include "platform/win.h"

int WinMain(win::HINSTANCE instance, win::HINSTANCE prevInstance, const char* cmdLine,
            int cmdShow) {
  if (prevInstance != 0) {
    // The note comes first; the running copy is brought forward once it is dismissed.
    win::BWCCMessageBox(0, "Trelvio is already running", "Note", win::MB_OK | win::MB_ICONSTOP);
    const win::HWND running = win::FindWindow(nullptr, kMainTitle);
    if (running) {
      win::ShowWindow(running, win::SW_SHOWNORMAL);
      win::PostMessage(running, win::WM_ACTIVATE, win::WA_ACTIVE, 0);
    }
    return 0;
  }
  TTrelvioApp app("VuvIzaVir", instance, prevInstance, cmdLine, cmdShow);
  app.Run();
  return 0;
}
