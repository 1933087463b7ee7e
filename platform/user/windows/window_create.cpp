// Creating and destroying windows: the messages Windows sends, in its order.
#include <algorithm>
#include <cstring>

#include "platform/user/windows/monitor_placement.h"
#include "platform/user/user.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// Where CW_USEDEFAULT puts a new top-level window: a cascade from the screen's corner.
int cascade = 0;

host::WindowParams HostParams(const Window& w) {
  host::WindowParams p;
  p.x = w.rect.left;
  p.y = w.rect.top;
  p.width = std::max(w.Width(), 1);
  p.height = std::max(w.Height(), 1);
  p.title = w.text;
  p.topmost = (w.exStyle & win::WS_EX_TOPMOST) != 0;
  p.popupMenu = (w.exStyle & WS_EX_HOST_POPUPMENU) != 0;
  p.modalDialog = (w.exStyle & WS_EX_HOST_MODALDIALOG) != 0;
  if (Window* o = Find(w.owner)) p.owner = o->hostId;
  return p;
}

void DestroyTree(win::HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  win::SendMessage(hwnd, win::WM_DESTROY, 0, 0);
  // The children, after their parent heard of its end.
  w = Find(hwnd);
  if (!w) return;
  std::vector<win::HWND> kids = w->children;
  for (win::HWND c : kids) DestroyTree(c);
  win::SendMessage(hwnd, win::WM_NCDESTROY, 0, 0);
}

}  // namespace

win::WNDPROC SetWindowProc(win::HWND hwnd, win::WNDPROC proc) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  win::WNDPROC previous = w->proc;
  w->proc = proc;
  return previous;
}

}  // namespace user

namespace win {

using user::Find;
using user::Window;

HWND CreateWindow(const char* className, const char* windowName, LONG style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent,
                        menuOrId, instance, param);
}

HWND CreateWindowEx(LONG exStyle, const char* className, const char* windowName, LONG style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    HINSTANCE instance, void* param) {
  const user::WindowClass* cls = user::FindClass(className);
  if (!cls) return 0;
  Window* parentWnd = Find(parent);
  if ((style & WS_CHILD) && !parentWnd) return 0;

  // Default position and size of a top-level window.
  if (static_cast<int16_t>(x) == CW_USEDEFAULT) {
    x = 16 + 24 * (user::cascade % 8);
    y = 16 + 24 * (user::cascade % 8);
    ++user::cascade;
  }
  if (static_cast<int16_t>(width) == CW_USEDEFAULT) {
    width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
  }
  // Coordinates are 16-bit: a place far out is clamped so that the far edges still fit.
  RECT place = user::RectAt(x, y, width, height);
  bool rescued = false;
  if (!(style & WS_CHILD) && !(exStyle & user::WS_EX_HOST_POPUPMENU)) {
    const POINT placed =
        user::KeepOnMonitors(place, GetSystemMetrics(SM_CYCAPTION), host::Current().Monitors());
    rescued = placed.x != place.left || placed.y != place.top;
    place = user::RectAt(placed.x, placed.y, place.right - place.left, place.bottom - place.top);
  }
  x = place.left;
  y = place.top;
  width = place.right - place.left;
  height = place.bottom - place.top;

  Window* w = user::NewWindow();
  if (!w) return 0;
  const HWND hwnd = w->hwnd;
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->text = windowName ? windowName : "";
  w->extra.assign(static_cast<size_t>(std::max(cls->wc.cbWndExtra, 0)), 0);
  w->rect = place;
  w->rescued = rescued;
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = menuOrId;
    // A new child goes below its older siblings, so creation order is the tab order.
    parentWnd->children.push_back(hwnd);
  } else {
    w->owner = parentWnd ? user::TopLevel(parent) : 0;
    // The windows of a topmost window are topmost too, or they would open beneath it.
    if (Window* o = Find(w->owner); o && (o->exStyle & WS_EX_TOPMOST)) w->exStyle |= WS_EX_TOPMOST;
    w->surface = std::make_unique<gdi::Surface>(std::max(width, 1), std::max(height, 1),
                                                gdi::ToPixel(GetSysColor(COLOR_WINDOW)));
    w->hostId = host::Current().CreateWindow(user::HostParams(*w));
    host::Image icon;
    if (user::HostImageOf(cls->wc.hIcon, &icon)) host::Current().SetIcon(w->hostId, icon);
    user::TopLevelOrder().insert(user::TopLevelOrder().begin(), hwnd);
  }

  if (exStyle & WS_EX_ACCEPTFILES) {
    w->exStyle &= ~WS_EX_ACCEPTFILES;
    user::NoteAcceptsFiles(hwnd, true);
  }

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.cx = static_cast<int16_t>(width);
  cs.cy = static_cast<int16_t>(height);
  cs.x = static_cast<int16_t>(x);
  cs.y = static_cast<int16_t>(y);
  cs.style = style;
  cs.lpszName = windowName;
  cs.lpszClass = className;
  {
    user::PointerParam token(&cs);
    if (!SendMessage(hwnd, WM_NCCREATE, 0, token.token())) {
      DestroyWindow(hwnd);
      return 0;
    }
    if (!Find(hwnd)) return 0;
    if (SendMessage(hwnd, WM_CREATE, 0, token.token()) == -1) {
      DestroyWindow(hwnd);
      return 0;
    }
  }
  w = Find(hwnd);
  if (!w) return 0;
  w->created = true;
  RECT client;
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  if ((w = Find(hwnd)) == nullptr) return 0;
  POINT origin = user::MoveOrigin(*w);
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (!Find(hwnd)) return 0;
  if (style & WS_MINIMIZE) {
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
  } else if (style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOW);
  }
  return Find(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  // Hide it first, so that what it covered is repainted and activation moves on.
  if (w->visible) {
    if (w->IsChild()) {
      w->visible = false;
      if (Window* p = Find(w->parent)) {
        RECT r = w->rect;
        user::ExposeInParent(*p, r);
      }
    } else {
      w->visible = false;
      host::Current().SetShowState(w->hostId, host::ShowState::Hidden);
    }
  }
  user::ForgetActivationOf(hwnd);
  user::DestroyTree(hwnd);

  // Free the records, children first.
  std::vector<HWND> order;
  std::vector<HWND> stack{hwnd};
  while (!stack.empty()) {
    HWND h = stack.back();
    stack.pop_back();
    order.push_back(h);
    if (Window* x = Find(h))
      for (HWND c : x->children) stack.push_back(c);
  }
  if (Window* x = Find(hwnd); x && x->IsChild()) {
    if (Window* p = Find(x->parent))
      p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd),
                        p->children.end());
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Window* x = Find(*it);
    if (!x) continue;
    user::ForgetActivationOf(*it);
    user::ForgetCaptureOf(*it);
    user::KillWindowTimers(*it);
    user::DropMessagesFor(*it);
    user::ReleaseWindowDCs(*it);
    if (x->exStyle & WS_EX_ACCEPTFILES) user::NoteAcceptsFiles(*it, false);
    if (!x->IsChild()) {
      host::Current().DestroyWindow(x->hostId);
      // Owned popups go with their owner.
      for (HWND t : std::vector<HWND>(user::TopLevelOrder())) {
        Window* o = Find(t);
        if (o && o->owner == *it) DestroyWindow(t);
      }
    }
    user::FreeWindow(*it);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr || user::IsRemoteWindow(hwnd); }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return w->style | (w->visible ? WS_VISIBLE : 0) |
                           (w->minimized ? WS_MINIMIZE : 0);
    case GWL_EXSTYLE: return w->exStyle;
    case GWW_ID: return w->id;
    default: break;
  }
  if (index >= 0 && static_cast<size_t>(index) + 4 <= w->extra.size()) {
    LONG v;
    std::memcpy(&v, &w->extra[static_cast<size_t>(index)], 4);
    return v;
  }
  return 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  LONG old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      w->style = value & ~(WS_VISIBLE | WS_MINIMIZE);
      return old;
    case GWL_EXSTYLE:
      w->exStyle = value;
      return old;
    case GWW_ID:
      w->id = static_cast<UINT>(value);
      return old;
    default: break;
  }
  if (index >= 0 && static_cast<size_t>(index) + 4 <= w->extra.size()) {
    std::memcpy(&w->extra[static_cast<size_t>(index)], &value, 4);
    return old;
  }
  return 0;
}

void SetWindowUserData(HWND hwnd, void* data) {
  if (Window* w = Find(hwnd)) w->userData = data;
}

void* GetWindowUserData(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->userData : nullptr;
}

}  // namespace win
