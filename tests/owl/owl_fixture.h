// Shared pieces of the framework tests: a fresh headless desktop with the control classes,
// a recording window, and a plain control class whose procedure is not the framework's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bwcc/bwcc.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/owl/owl.h"

namespace owltest {

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() { bwcc::RegisterClasses(); }
  test::TestDesktop desk;
};

// A top-level popup at a known place that records what reaches it.
class TRecorder : public TFrameWindow {
 public:
  explicit TRecorder(const char* title = "Recorder", int x = 100, int y = 80, int w = 200,
                     int h = 120)
      : TFrameWindow(nullptr, title) {
    Attr.Style = win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
  }
  ~TRecorder() override { ++*Destroyed(); }

  // Does not create children itself, as the program's frames do.
  void SetupWindow() override { ++SetupCalls; }
  bool CanClose() override {
    ++CanCloseCalls;
    return AllowClose;
  }

  static int* Destroyed() {
    static int n = 0;
    return &n;
  }

  void EvLButtonDown(win::UINT keys, const TPoint& p) { Log("LDown", keys, p); }
  void EvLButtonUp(win::UINT keys, const TPoint& p) { Log("LUp", keys, p); }
  void EvRButtonUp(win::UINT keys, const TPoint& p) { Log("RUp", keys, p); }
  void EvMouseMove(win::UINT keys, const TPoint& p) { Log("Move", keys, p); }
  void EvTimer(win::UINT id) { Events.push_back("Timer " + std::to_string(id)); }
  void EvActivate(win::UINT state, bool minimized, win::HWND other) {
    Events.push_back("Activate " + std::to_string(state) + " " + std::to_string(minimized) +
                     " " + std::to_string(other));
  }
  void EvDropFiles(win::HDROP drop) { Events.push_back("Drop " + std::to_string(drop)); }
  void EvWindowPosChanged(const win::WINDOWPOS& pos) {
    Events.push_back("PosChanged " + std::to_string(pos.x) + "," + std::to_string(pos.y) + " " +
                     std::to_string(pos.cx) + "x" + std::to_string(pos.cy));
    DefaultProcessing();
  }
  void Notify(win::UINT code) { Events.push_back("Notify " + std::to_string(code)); }
  void CmAbout() { Events.push_back("CmAbout"); }

  int SetupCalls = 0;
  int CanCloseCalls = 0;
  bool AllowClose = true;
  std::vector<std::string> Events;

  DECLARE_RESPONSE_TABLE(TRecorder);

 private:
  void Log(const char* what, win::UINT keys, const TPoint& p) {
    Events.push_back(std::string(what) + " " + std::to_string(keys) + " " +
                     std::to_string(p.x) + "," + std::to_string(p.y));
  }
};

// A control class of its own (not the framework's procedure): a check box that toggles
// on a click, answers BM_GETCHECK/BM_SETCHECK and notifies its parent with BN_CLICKED.
constexpr const char* kPlainCheckClass = "PlainCheck";
void RegisterPlainCheckClass();

}  // namespace owltest
