// A fresh desktop for each test.
#include "platform/user/user.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/wm.h"

namespace user {

void ResetForTests() {
  // Destroy what a test left, with the messages windows expect, while a host is there.
  bool haveWindows = !TopLevelOrder().empty();
  if (haveWindows) {
    for (win::HWND h : std::vector<win::HWND>(TopLevelOrder()))
      if (Find(h)) win::DestroyWindow(h);
  }
  ClearWindowTable();
  NotePaintWork();
  ClearQueue();
  ClearTimers();
  ResetActivation();
  ResetCapture();
  ResetInput();
  ResetKeyState();
  ResetCursor();
  ResetIdleRelease();
  ForgetProgramClasses();
}

}  // namespace user
