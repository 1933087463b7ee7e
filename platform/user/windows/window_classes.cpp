// RegisterClass and friends. Class names compare without regard to case, as in Windows.
#include <algorithm>
#include <list>
#include <strings.h>

#include "platform/user/user.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace user {

namespace {

// A list, so that records keep their address while windows point at them.
std::list<WindowClass>& Classes() {
  static std::list<WindowClass> classes;
  return classes;
}
win::ATOM nextAtom = 0xC000;

}  // namespace

const WindowClass* FindClass(const char* name) {
  if (!name) return nullptr;
  for (const WindowClass& c : Classes()) {
    if (win::IS_INTRESOURCE(name)) {
      if (c.atom == static_cast<win::ATOM>(reinterpret_cast<uintptr_t>(name))) return &c;
    } else if (strcasecmp(c.name.c_str(), name) == 0) {
      return &c;
    }
  }
  return nullptr;
}

void ForgetProgramClasses() {
  Classes().remove_if([](const WindowClass& c) { return c.wc.hInstance != 0; });
}

}  // namespace user

namespace win {

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc)
    return 0;
  if (user::FindClass(wc->lpszClassName)) return 0;
  user::WindowClass c;
  c.name = wc->lpszClassName;
  c.wc = *wc;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c.menuName = wc->lpszMenuName;
  c.wc.lpszClassName = nullptr;
  c.wc.lpszMenuName = nullptr;
  c.atom = user::nextAtom++;
  user::Classes().push_back(std::move(c));
  return user::Classes().back().atom;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  const user::WindowClass* c = user::FindClass(className);
  if (!c) return FALSE;
  if (out) {
    *out = c->wc;
    out->lpszClassName = c->name.c_str();
    out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  }
  return TRUE;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  const user::WindowClass* c = user::FindClass(className);
  if (!c) return FALSE;
  // A class still in use by a window stays, as in Windows.
  if (user::ClassInUse(c)) return FALSE;
  user::Classes().remove_if([c](const user::WindowClass& x) { return &x == c; });
  return TRUE;
}

}  // namespace win
