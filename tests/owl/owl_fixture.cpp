/*
 * Routes the recording window's messages to its logging handlers and implements a check box class
 * with a window procedure of its own. The check state lives in one map keyed by window handle:
 * setting and clicking write it, a query reads it and the window's end erases it. The class must
 * be registered before a window of it is created.
 */
#include "tests/owl/owl_fixture.h"

#include <map>

using namespace win;

namespace owltest {

DEFINE_RESPONSE_TABLE(TRecorder, TFrameWindow,
                      ev::LButtonDown(&TRecorder::EvLButtonDown),
                      ev::LButtonUp(&TRecorder::EvLButtonUp),
                      ev::RButtonUp(&TRecorder::EvRButtonUp),
                      ev::MouseMove(&TRecorder::EvMouseMove),
                      ev::Timer(&TRecorder::EvTimer),
                      ev::Activate(&TRecorder::EvActivate),
                      ev::DropFiles(&TRecorder::EvDropFiles),
                      ev::WindowPosChanged(&TRecorder::EvWindowPosChanged),
                      ev::ChildNotifyAllCodes(301, &TRecorder::Notify),
                      ev::Command(139, &TRecorder::CmAbout));

namespace {
std::map<HWND, int>& States() {
  static std::map<HWND, int> states;
  return states;
}

LRESULT PlainCheckProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    // A window not yet in the map gets an entry of 0 and so reads as unchecked.
    case BM_GETCHECK: return States()[hwnd];
    case BM_SETCHECK: States()[hwnd] = w; return 0;
    case WM_LBUTTONUP:
      // Toggled before the parent is told, so a handler that queries the box sees the new state.
      States()[hwnd] = !States()[hwnd];
      SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                  MAKELPARAM(hwnd, BN_CLICKED));
      return 0;
    case WM_NCDESTROY: States().erase(hwnd); break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, w, l);
}
}  // namespace

void RegisterPlainCheckClass() {
  WNDCLASS wc;
  if (GetClassInfo(0, kPlainCheckClass, &wc)) return;
  wc.lpfnWndProc = &PlainCheckProc;
  wc.hInstance = 0;  // a system-wide class, kept between tests
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kPlainCheckClass;
  RegisterClass(&wc);
}

}  // namespace owltest
