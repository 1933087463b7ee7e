// Controls on the owner window of the dialog suites: strings passed as the personality
// passes them, and the notifications the owner heard from one control.
#pragma once

#include <string>
#include <vector>

#include "platform/user/control_messages.h"
#include "platform/user/dialog.h"
#include "platform/user/windows/wm.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace ctltest {

inline win::LRESULT SendText(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, const std::string& s) {
  user::PointerParam p(s.c_str());
  return win::SendMessage(hwnd, msg, wParam, p.token());
}

// The string at an index, read with a GETTEXT-style message.
inline std::string ItemText(win::HWND hwnd, win::UINT lenMsg, win::UINT textMsg, int index) {
  win::LRESULT n = win::SendMessage(hwnd, lenMsg, static_cast<win::WPARAM>(index), 0);
  if (n < 0) return "<err>";
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  user::PointerParam p(buf.data());
  win::SendMessage(hwnd, textMsg, static_cast<win::WPARAM>(index), p.token());
  buf.resize(static_cast<size_t>(n));
  return buf;
}

inline std::string Text(win::HWND hwnd) {
  char buf[512];
  win::GetWindowText(hwnd, buf, sizeof buf);
  return buf;
}

class ControlsTest : public dlgtest::DialogsTest {
 protected:
  ControlsTest() { user::RegisterControlClasses(); }

  win::HWND Make(const char* cls, win::LONG style, int x, int y, int w, int h, int id,
                 const char* text = "") {
    win::HWND c = win::CreateWindow(cls, text, win::WS_CHILD | win::WS_VISIBLE | style, x, y, w, h,
                                    owner, static_cast<win::HMENU>(id), win::kProgramInstance, nullptr);
    desk.PumpUntilIdle();
    return c;
  }
  // The notification codes the owner heard from control id, in order.
  static std::vector<int> Codes(int id) {
    std::vector<int> out;
    for (const auto& h : dlgtest::Log())
      if (h.msg == win::WM_COMMAND && static_cast<int>(h.wParam) == id) out.push_back(h.code());
    return out;
  }
  static void ClearLog() { dlgtest::Log().clear(); }
};

}  // namespace ctltest
