// A desktop with an owner window for the menu, dialog, control and scroll-bar suites: it
// records what the owner hears, runs code while a modal loop waits, and saves pictures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi.h"
#include "tests/fixtures/test_desktop.h"
#include "tests/fixtures/test_pictures.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace dlgtest {

struct Heard {
  win::UINT msg;
  win::WPARAM wParam;
  win::LPARAM lParam;
  int check = -1;  // WM_COMMAND: the control's check state as the owner heard it
  win::WORD code() const { return win::HIWORD(static_cast<win::DWORD>(lParam)); }
};

// What the owner window (and any window of the recording class) was told.
inline std::vector<Heard>& Log() {
  static std::vector<Heard> log;
  return log;
}

inline win::LRESULT OwnerProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  switch (msg) {
    case win::WM_COMMAND: {
      win::HWND control = win::LOWORD(static_cast<win::DWORD>(lParam));
      int check = control ? win::SendMessage(control, win::BM_GETCHECK, 0, 0) : -1;
      Log().push_back(Heard{msg, wParam, lParam, check});
      return 0;
    }
    case win::WM_VSCROLL:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
      Log().push_back(Heard{msg, wParam, lParam});
      return 0;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest() {
    bwcc::RegisterClasses();
    Log().clear();
    win::WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = win::kProgramInstance;
    wc.hbrBackground = static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH));
    wc.lpszClassName = "DialogsOwner";
    win::RegisterClass(&wc);
    owner = win::CreateWindow("DialogsOwner", "Owner", win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER,
                              100, 80, 240, 160, 0, 0, win::kProgramInstance, nullptr);
    desk.Focus(owner);  // the user works in it: keys go there
    desk.PumpUntilIdle();
  }

  // The messages of one kind the owner heard.
  static std::vector<dlgtest::Heard> HeardOf(win::UINT msg) {
    std::vector<dlgtest::Heard> out;
    for (const auto& h : Log())
      if (h.msg == msg) out.push_back(h);
    return out;
  }
  // The one shown top-level window of a host kind (menu or modal dialog), or 0.
  win::HWND OpenPopup(bool menu) {
    for (host::WindowId id : desk.Host().Windows()) {
      const auto* w = desk.Host().Window(id);
      if (!w || w->state == host::ShowState::Hidden) continue;
      if (menu ? w->params.popupMenu : w->params.modalDialog) return user::WindowFromHost(id);
    }
    return 0;
  }
  // A window's pixels as shown, outer size.
  gdi::Surface Shown(win::HWND hwnd) { return desk.Snapshot(hwnd); }

  test::TestDesktop desk{640, 480};
  win::HWND owner = 0;
};

// Counts the pixels of one colour in a rectangle of a surface.
inline int CountColour(const gdi::Surface& s, const win::RECT& r, win::COLORREF c) {
  int n = 0;
  for (int y = std::max<int>(0, r.top); y < std::min<int>(s.height, r.bottom); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(s.width, r.right); ++x)
      if (gdi::ToColorRef(s.At(x, y)) == c) ++n;
  return n;
}

}  // namespace dlgtest
