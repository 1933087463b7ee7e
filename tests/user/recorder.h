// Plain windows for the window-manager tests: a class whose procedure records every
// message it gets and lets each test add its own reactions.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/user/user.h"
#include "platform/win_types.h"

namespace usertest {

using namespace win;

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  POINT pt() const { return MAKEPOINT(lParam); }
};

// What every recorded window does; a test sets `react` to handle a message itself
// (return true when handled, with *result set).
struct Recorder {
  std::vector<Seen> log;
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> react;

  static Recorder& Get() {
    static Recorder r;
    return r;
  }
  void Clear() { log.clear(); }
  // The messages of one kind, in order.
  std::vector<Seen> Of(UINT msg, HWND hwnd = 0) const {
    std::vector<Seen> out;
    for (const Seen& s : log)
      if (s.msg == msg && (!hwnd || s.hwnd == hwnd)) out.push_back(s);
    return out;
  }
  // The kinds, in order, of the messages among `interesting` that hwnd got.
  std::vector<UINT> Sequence(HWND hwnd, const std::vector<UINT>& interesting) const {
    std::vector<UINT> out;
    for (const Seen& s : log) {
      if (hwnd && s.hwnd != hwnd) continue;
      for (UINT m : interesting)
        if (s.msg == m) out.push_back(m);
    }
    return out;
  }
};

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Recorder& r = Recorder::Get();
  r.log.push_back(Seen{hwnd, msg, wParam, lParam});
  LRESULT result = 0;
  if (r.react && r.react(hwnd, msg, wParam, lParam, &result)) return result;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A desktop with two classes registered: "Plain" (white background) and "Dbl"
// (CS_DBLCLKS), plus helpers to make windows of them.
class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Get().Clear();
    Recorder::Get().react = nullptr;
    Register("Plain", 0, GetStockObject(WHITE_BRUSH));
    Register("Dbl", CS_DBLCLKS, GetStockObject(WHITE_BRUSH));
  }
  void TearDown() override { Recorder::Get().react = nullptr; }

  static void Register(const char* name, UINT style, HBRUSH background, HCURSOR cursor = 0) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = 1;
    wc.hbrBackground = background;
    wc.hCursor = cursor;
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0) << name;
  }
  HWND Top(int x, int y, int w, int h, LONG style = WS_POPUP | WS_VISIBLE | WS_BORDER,
           const char* title = "Top", const char* cls = "Plain") {
    HWND hwnd = CreateWindow(cls, title, style, x, y, w, h, 0, 0, 1, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
  }
  HWND Child(HWND parent, int x, int y, int w, int h, int id = 100,
             LONG style = WS_CHILD | WS_VISIBLE, const char* cls = "Plain") {
    HWND hwnd = CreateWindow(cls, "", style, x, y, w, h, parent, static_cast<HMENU>(id), 1,
                             nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
  }
  Recorder& Log() { return Recorder::Get(); }

  test::TestDesktop desk{800, 600};
};

}  // namespace usertest
