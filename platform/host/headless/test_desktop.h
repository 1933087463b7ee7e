// A desktop for tests: installs a headless host, drives the mouse, keys and drops at client
// coordinates of any window, pumps the message loop, moves the fake clock and reads back
// what a person would see. One TestDesktop per test; its end destroys every window.
//
//   test::TestDesktop desk;
//   HWND w = CreateWindow(...);
//   desk.PumpUntilIdle();
//   desk.Click(w, 10, 10);
//   EXPECT_EQ(desk.Pixel(w, 10, 10), RGB(0, 0, 128));
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace test {

class TestDesktop {
 public:
  explicit TestDesktop(int screenWidth = 1024, int screenHeight = 768)
      : host_(screenWidth, screenHeight) {
    user::ResetForTests();
    host::Install(&host_);
    gdi::SetScreenSize(screenWidth, screenHeight);
  }
  ~TestDesktop() {
    host_.SetIdleHook(nullptr);
    user::ResetForTests();
    host::Install(nullptr);
  }
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  host::HeadlessHost& Host() { return host_; }

  // A desktop of several monitors, the primary first: HORZRES and VERTRES follow it.
  void SetMonitors(const std::vector<host::Monitor>& monitors) {
    host_.SetMonitors(monitors);
    gdi::SetScreenSize(host_.ScreenWidth(), host_.ScreenHeight());
  }

  // A client point of any window (top-level or child) in screen coordinates.
  static win::POINT ToScreen(win::HWND hwnd, int x, int y) {
    win::POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    win::ClientToScreen(hwnd, &p);
    return p;
  }

  // ---- Mouse, at client coordinates of hwnd; each call pumps until idle ----
  void Press(win::HWND hwnd, int x, int y, host::Button b = host::Button::Left) {
    QueuePress(hwnd, x, y, b);
    PumpUntilIdle();
  }
  void Release(win::HWND hwnd, int x, int y, host::Button b = host::Button::Left) {
    QueueRelease(hwnd, x, y, b);
    PumpUntilIdle();
  }
  void Move(win::HWND hwnd, int x, int y) {
    QueueMove(hwnd, x, y);
    PumpUntilIdle();
  }
  void Click(win::HWND hwnd, int x, int y, host::Button b = host::Button::Left) {
    QueuePress(hwnd, x, y, b);
    QueueRelease(hwnd, x, y, b);
    PumpUntilIdle();
  }
  // Two clicks at the same point without the clock moving.
  void DoubleClick(win::HWND hwnd, int x, int y, host::Button b = host::Button::Left) {
    QueuePress(hwnd, x, y, b);
    QueueRelease(hwnd, x, y, b);
    QueuePress(hwnd, x, y, b);
    QueueRelease(hwnd, x, y, b);
    PumpUntilIdle();
  }
  // The same without pumping: for input that a modal loop (a drag, a menu) consumes.
  void QueuePress(win::HWND hwnd, int x, int y, host::Button b = host::Button::Left) {
    Mouse(host::EventType::MouseDown, hwnd, x, y, b);
  }
  void QueueRelease(win::HWND hwnd, int x, int y, host::Button b = host::Button::Left) {
    Mouse(host::EventType::MouseUp, hwnd, x, y, b);
  }
  void QueueMove(win::HWND hwnd, int x, int y) {
    Mouse(host::EventType::MouseMove, hwnd, x, y, host::Button::Left);
  }
  // Mouse events at screen points, for places outside every window.
  void QueueScreenMouse(host::EventType type, int sx, int sy,
                        host::Button b = host::Button::Left) {
    host_.InjectMouse(type, sx, sy, b);
  }

  // ---- Keys and text, to the focus window ----
  void KeyDown(int vk) { host_.InjectKey(host::EventType::KeyDown, vk), PumpUntilIdle(); }
  void KeyUp(int vk) { host_.InjectKey(host::EventType::KeyUp, vk), PumpUntilIdle(); }
  void Key(int vk) {
    host_.InjectKey(host::EventType::KeyDown, vk);
    host_.InjectKey(host::EventType::KeyUp, vk);
    PumpUntilIdle();
  }
  void Type(const std::string& text) {
    host_.InjectText(text);
    PumpUntilIdle();
  }

  // Drops files at a client point of hwnd; false when no host window is there.
  bool Drop(win::HWND hwnd, int x, int y, const std::vector<std::string>& paths) {
    win::POINT p = ToScreen(hwnd, x, y);
    bool routed = host_.InjectDrop(p.x, p.y, paths);
    PumpUntilIdle();
    return routed;
  }

  // The host gives hwnd's top-level window the focus, as a click in its title bar would.
  void Focus(win::HWND hwnd) {
    host_.InjectFocus(user::HostWindow(hwnd));
    PumpUntilIdle();
  }

  // ---- The loop and the clock ----
  // Handles every pending message, paint and due timer without moving the clock, then
  // presents. Throws when the program never becomes idle (a paint that invalidates itself).
  void PumpUntilIdle() {
    for (int i = 0; user::PumpOne(); ++i) {
      if (i > 1000000) throw std::runtime_error("TestDesktop: the program never became idle");
    }
    user::PresentAll();
  }
  // Moves the clock by ms, firing the timers that fall due on the way, each at its time.
  void Advance(uint32_t ms) {
    const uint32_t target = host_.NowMs() + ms;
    PumpUntilIdle();
    for (;;) {
      int next = user::MsUntilNextTimer();
      uint32_t now = host_.NowMs();
      if (next < 0 || now + static_cast<uint32_t>(next) > target) break;
      host_.SetNow(now + static_cast<uint32_t>(next));
      PumpUntilIdle();
      if (next == 0 && host_.NowMs() == now && user::MsUntilNextTimer() == 0) break;
    }
    host_.SetNow(target);
    PumpUntilIdle();
  }

  // ---- What the user sees ----
  // The colour shown at a client point of hwnd; 0xFFFFFFFF outside its top-level window.
  win::COLORREF Pixel(win::HWND hwnd, int x, int y) const {
    const host::HeadlessHost::WindowState* w = host_.Window(user::HostWindow(hwnd));
    if (!w) return 0xFFFFFFFF;
    win::POINT o = user::ClientOriginOnSurface(hwnd);
    int sx = o.x + x, sy = o.y + y;
    if (!w->shown.Contains(sx, sy)) return 0xFFFFFFFF;
    return gdi::ToColorRef(w->shown.At(sx, sy));
  }
  // The presented pixels of hwnd's top-level window, outer size.
  gdi::Surface Snapshot(win::HWND hwnd) const {
    const host::HeadlessHost::WindowState* w = host_.Window(user::HostWindow(hwnd));
    return w ? w->shown : gdi::Surface();
  }
  const host::HeadlessHost::WindowState* HostState(win::HWND hwnd) const {
    return host_.Window(user::HostWindow(hwnd));
  }
  // The top-level window with exactly this title, or 0.
  static win::HWND FindByTitle(const char* title) { return win::FindWindow(nullptr, title); }

  void SetIdleHook(std::function<void()> hook) { host_.SetIdleHook(std::move(hook)); }

  // ---- Modal loops ----
  // Runs action; when a modal loop (a menu, a dialog, a message box) starts inside it,
  // onIdle runs once, as that loop first waits, and should queue the input that ends it.
  void WithModal(const std::function<void()>& onIdle, const std::function<void()>& action) {
    bool ran = false;
    SetIdleHook([&] {
      if (ran) return;
      ran = true;
      onIdle();
    });
    action();
    PumpUntilIdle();
    SetIdleHook(nullptr);
  }
  // A key pressed and released at the focus window, queued without pumping: for keys that
  // a modal loop reads.
  void QueueKey(int vk) {
    host_.InjectKey(host::EventType::KeyDown, vk);
    host_.InjectKey(host::EventType::KeyUp, vk);
  }
  int Beeps() const { return host_.Beeps(); }

 private:
  void Mouse(host::EventType type, win::HWND hwnd, int x, int y, host::Button b) {
    win::POINT p = ToScreen(hwnd, x, y);
    host_.InjectMouse(type, p.x, p.y, b);
  }

  host::HeadlessHost host_;
};

}  // namespace test
