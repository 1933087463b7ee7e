// The application's one message queue. Fetching order: posted and input messages, then
// WM_QUIT, then WM_PAINT, then WM_TIMER; with nothing to do the loop presents the dirty
// surfaces and sleeps in the host until input or the next timer.
#include <deque>
#include <utility>
#include <unordered_map>

#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

struct QueueState {
  std::deque<win::MSG> posted;
  bool quit = false;
  int quitCode = 0;
  win::DWORD messageTime = 0;
};

QueueState& Q() {
  static QueueState q;
  return q;
}

bool Matches(const win::MSG& m, win::HWND hwnd, win::UINT min, win::UINT max) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

bool FromQueue(win::MSG* out, win::HWND hwnd, win::UINT min, win::UINT max, bool remove) {
  auto& posted = Q().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!Matches(*it, hwnd, min, max)) continue;
    *out = *it;
    if (remove) posted.erase(it);
    return true;
  }
  return false;
}

// Pointer tokens live only while their call runs; a map keeps them apart from each other.
std::unordered_map<win::LPARAM, const void*>& Pointers() {
  static std::unordered_map<win::LPARAM, const void*> map;
  return map;
}
win::LPARAM nextToken = 1;

}  // namespace

PointerParam::PointerParam(const void* pointer) {
  auto& map = Pointers();
  do {
    token_ = nextToken;
    nextToken = nextToken >= 0x3FFFFFFF ? 1 : nextToken + 1;
  } while (map.count(token_));
  map[token_] = pointer;
}

PointerParam::~PointerParam() { Pointers().erase(token_); }

const void* ParamPointer(win::LPARAM token) {
  auto it = Pointers().find(token);
  return it == Pointers().end() ? nullptr : it->second;
}

win::MSG MakeMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  win::MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = host::Current().NowMs();
  m.pt = LastCursorPos();
  return m;
}

void Enqueue(const win::MSG& msg) { Q().posted.push_back(msg); }

void DropMessagesFor(win::HWND hwnd) {
  auto& posted = Q().posted;
  for (auto it = posted.begin(); it != posted.end();) {
    // WM_DROPFILES owns its drop handle; it dies with the message only if nobody frees it,
    // which the shell notices when the handle table is asked.
    if (it->hwnd == hwnd) it = posted.erase(it);
    else ++it;
  }
}

void ClearQueue() {
  Q().posted.clear();
  Q().quit = false;
  Q().quitCode = 0;
}

bool FetchMessage(win::MSG* out, win::HWND hwnd, win::UINT min, win::UINT max, bool remove,
                  bool hostInput) {
  QueueState& q = Q();
  for (;;) {
    if (FromQueue(out, hwnd, min, max, remove)) return true;
    if (q.quit) {
      *out = MakeMessage(0, win::WM_QUIT, static_cast<win::WPARAM>(q.quitCode), 0);
      if (remove) q.quit = false;
      return true;
    }
    if (!hostInput) break;
    // One host event at a time: a modal loop started by its message must see the events
    // after it still in the host's queue.
    host::Event e;
    if (!host::Current().PollEvent(&e)) break;
    ProcessHostEvent(e);
  }
  if (NextPaintMessage(out, hwnd)) return true;
  if (NextTimerMessage(out, hwnd, remove)) return true;
  return false;
}

bool PumpOne() {
  if (Q().quit && Q().posted.empty()) return false;
  win::MSG m;
  if (!FetchMessage(&m, 0, 0, 0, true, true)) return false;
  if (m.message == win::WM_QUIT) {
    win::PostQuitMessage(static_cast<int16_t>(m.wParam));
    return false;
  }
  win::TranslateMessage(&m);
  win::DispatchMessage(&m);
  return true;
}

void PresentAll() {
  host::Host& host = host::Current();
  for (win::HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (!w || !w->surface || w->surface->dirty.Empty()) continue;
    if (!w->visible) continue;  // shown again later, with everything it gathered
    // Swapped out, not copied: the surface gets the kept region's room back.
    static gdi::Region dirty;
    dirty.Clear();
    std::swap(dirty, w->surface->dirty);
    dirty.Intersect(win::RECT{0, 0, static_cast<int16_t>(w->surface->width),
                              static_cast<int16_t>(w->surface->height)});
    if (!dirty.Empty()) host.Present(w->hostId, *w->surface, dirty);
  }
}

bool QuitPending() { return Q().quit; }

void WaitForWork() {
  PresentAll();
  host::Event e;
  if (host::Current().WaitEvent(&e, WaitTimeout())) ProcessHostEvent(e);
}

}  // namespace user

namespace win {

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (user::IsRemoteWindow(hwnd)) return user::RemotePostMessage(hwnd, msg, wParam, lParam);
  if (hwnd && !user::Find(hwnd)) return FALSE;
  user::Enqueue(user::MakeMessage(hwnd, msg, wParam, lParam));
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  user::Window* w = user::Find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wParam, lParam);
}

BOOL GetMessage(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax) {
  MSG m;
  while (!user::FetchMessage(&m, hwnd, filterMin, filterMax, true, true)) user::WaitForWork();
  user::Q().messageTime = m.time;
  if (out) *out = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  MSG m;
  if (!user::FetchMessage(&m, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0, true)) {
    user::PresentAll();
    return FALSE;
  }
  if (out) *out = m;
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  // Printable characters come from the host's text events; the keys that type a control
  // character are turned into WM_CHAR here.
  switch (msg->wParam) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_BACK:
    case VK_TAB:
      PostMessage(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  user::Q().messageTime = msg->time;
  if (msg->message == WM_TIMER && user::CallTimerProc(*msg)) return 0;
  if (msg->message == WM_PAINT) {
    // The region before the paint, kept for a comparison after it; one a nesting level
    // (a paint may dispatch another), each keeping its room.
    static std::deque<gdi::Region> kept;
    static size_t depth = 0;
    if (kept.size() <= depth) kept.emplace_back();
    gdi::Region& before = kept[depth];
    user::Window* w = user::Find(msg->hwnd);
    before.Clear();
    if (w) before.Add(w->update);
    const uint32_t begun = w ? w->paintsBegun : 0;
    ++depth;
    LRESULT r = SendMessage(msg->hwnd, WM_PAINT, 0, 0);
    --depth;
    // A window procedure that ignores WM_PAINT must not get it for ever; one that
    // validated and invalidated anew keeps its new region, even one equal to the old.
    if ((w = user::Find(msg->hwnd)) != nullptr && w->paintsBegun == begun &&
        w->update == before) {
      w->update.Clear();
      w->erase = false;
    }
    return r;
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  user::Q().quit = true;
  user::Q().quitCode = exitCode;
}

DWORD GetMessageTime() { return user::Q().messageTime; }

DWORD GetTickCount() { return host::Current().NowMs(); }

}  // namespace win
