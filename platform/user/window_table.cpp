// The window table: handles are 16-bit numbers handed out in turn, so that a stale handle
// is unlikely to name a new window soon.
#include <algorithm>
#include <unordered_map>

#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace user {

namespace {

// Handles 1 and 0xFFF0 upwards mean other things (HWND_BOTTOM, HWND_TOPMOST, the desktop,
// windows of other copies); ours run from 2 to kLastHandle.
constexpr win::HWND kFirstHandle = 2;
constexpr win::HWND kLastHandle = 0xEFFF;

struct Table {
  // By handle; a map rather than a 64 K table, which would cost half a megabyte.
  std::unordered_map<win::HWND, std::unique_ptr<Window>> slots;
  win::HWND next = kFirstHandle;
  std::vector<win::HWND> topLevel;
};

Table& T() {
  static Table* t = new Table;  // outlives every static destructor that might use it
  return *t;
}

}  // namespace

Window* Find(win::HWND hwnd) {
  if (hwnd < kFirstHandle || hwnd > kLastHandle) return nullptr;
  const auto& slots = T().slots;
  auto it = slots.find(hwnd);
  return it == slots.end() ? nullptr : it->second.get();
}

Window* NewWindow() {
  Table& t = T();
  for (int tries = 0; tries <= kLastHandle; ++tries) {
    win::HWND h = t.next;
    t.next = h >= kLastHandle ? kFirstHandle : static_cast<win::HWND>(h + 1);
    if (!t.slots.count(h)) {
      auto& w = t.slots[h] = std::make_unique<Window>();
      w->hwnd = h;
      return w.get();
    }
  }
  return nullptr;  // every handle in use
}

void FreeWindow(win::HWND hwnd) {
  if (!Find(hwnd)) return;
  Table& t = T();
  t.topLevel.erase(std::remove(t.topLevel.begin(), t.topLevel.end(), hwnd), t.topLevel.end());
  t.slots.erase(hwnd);
}

std::vector<win::HWND>& TopLevelOrder() { return T().topLevel; }

bool ClassInUse(const WindowClass* cls) {
  for (auto& [h, w] : T().slots)
    if (w->cls == cls) return true;
  return false;
}

void ClearWindowTable() {
  Table& t = T();
  // Windows are freed one by one: a destructor may still look another window up.
  while (!t.slots.empty()) t.slots.erase(t.slots.begin());
  t.topLevel.clear();
  t.next = kFirstHandle;
}

win::POINT WindowScreenOrigin(const Window& w) {
  int x = w.rect.left, y = w.rect.top;
  for (const Window* c = &w; c->IsChild();) {
    const Window* p = Find(c->parent);
    if (!p) break;
    win::RECT client = ClientRectInWindow(*p);
    x += p->rect.left + client.left;
    y += p->rect.top + client.top;
    c = p;
  }
  return win::POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

bool ReallyVisible(const Window& w) {
  for (const Window* p = &w; p; p = p->IsChild() ? Find(p->parent) : nullptr) {
    if (!p->visible) return false;
    if (p->minimized) return false;
  }
  return true;
}

}  // namespace user
