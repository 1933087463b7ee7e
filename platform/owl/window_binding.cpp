#include "platform/owl/window_binding.h"

#include <unordered_map>

#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace owl {
namespace {

struct Binding {
  TWindow* window = nullptr;
  win::WNDPROC previousProc = nullptr;
};

std::unordered_map<win::HWND, Binding>& Table() {
  static std::unordered_map<win::HWND, Binding> table;
  return table;
}

}  // namespace

void BindWindow(win::HWND hwnd, TWindow* window) { Table()[hwnd].window = window; }

void UnbindWindow(win::HWND hwnd, TWindow* window) {
  auto it = Table().find(hwnd);
  if (it != Table().end() && it->second.window == window) Table().erase(it);
}

TWindow* WindowOf(win::HWND hwnd) {
  auto it = Table().find(hwnd);
  if (it == Table().end()) return nullptr;
  // A handle whose window ended without telling us must not reach a stale object.
  if (!win::IsWindow(hwnd)) {
    Table().erase(it);
    return nullptr;
  }
  return it->second.window;
}

void Subclass(win::HWND hwnd, win::WNDPROC proc) {
  win::WNDPROC previous = user::SetWindowProc(hwnd, proc);
  if (!previous) return;  // no such window
  // Subclassing twice must not make the window its own default procedure.
  if (previous != proc) Table()[hwnd].previousProc = previous;
}

win::WNDPROC SubclassedProc(win::HWND hwnd) {
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : it->second.previousProc;
}

}  // namespace owl
