// The window table: handles are 16-bit numbers handed out in turn, so that a stale handle
// is unlikely to name a new window soon.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace user {

namespace {

// Handles 1 and 0xFFF0 upwards mean other things (HWND_BOTTOM, HWND_TOPMOST, the desktop,
// windows of other copies); ours run from 2 to kLastHandle.
constexpr win::HWND kFirstHandle = 2;
constexpr win::HWND kLastHandle = 0xEFFF;

// By handle, in pages of 256 numbers made as handles reach them: a look-up is two
// indexings, where a 64 K table would cost half a megabyte. Windows come and go rarely, so
// an emptied page is simply given back.
struct Page {
  std::array<std::unique_ptr<Window>, 256> slots;
  int used = 0;
};

struct Table {
  std::array<std::unique_ptr<Page>, 256> pages;
  win::HWND next = kFirstHandle;
  std::vector<win::HWND> topLevel;

  std::unique_ptr<Window>* Slot(win::HWND h) {
    Page* page = pages[h >> 8].get();
    return page ? &page->slots[h & 0xFF] : nullptr;
  }
  // Empties the slot; the window is destroyed by the caller, after it left the table.
  std::unique_ptr<Window> Take(win::HWND h) {
    std::unique_ptr<Window>* slot = Slot(h);
    if (!slot || !*slot) return nullptr;
    std::unique_ptr<Window> w = std::move(*slot);
    std::unique_ptr<Page>& page = pages[h >> 8];
    if (--page->used == 0) page.reset();
    return w;
  }
};

// Made on first use and never destroyed: it outlives every static destructor that might
// use it.
constinit Table* table = nullptr;
Table& T() {
  if (!table) table = new Table;
  return *table;
}

}  // namespace

Window* Find(win::HWND hwnd) {
  if (hwnd < kFirstHandle || hwnd > kLastHandle) return nullptr;
  const Page* page = T().pages[hwnd >> 8].get();
  return page ? page->slots[hwnd & 0xFF].get() : nullptr;
}

Window* NewWindow() {
  Table& t = T();
  for (int tries = 0; tries <= kLastHandle; ++tries) {
    win::HWND h = t.next;
    t.next = h >= kLastHandle ? kFirstHandle : static_cast<win::HWND>(h + 1);
    if (Find(h)) continue;
    std::unique_ptr<Page>& page = t.pages[h >> 8];
    if (!page) page = std::make_unique<Page>();
    auto& w = page->slots[h & 0xFF] = std::make_unique<Window>();
    ++page->used;
    w->hwnd = h;
    return w.get();
  }
  return nullptr;  // every handle in use
}

void FreeWindow(win::HWND hwnd) {
  if (!Find(hwnd)) return;
  Table& t = T();
  t.topLevel.erase(std::remove(t.topLevel.begin(), t.topLevel.end(), hwnd), t.topLevel.end());
  t.Take(hwnd).reset();
}

std::vector<win::HWND>& TopLevelOrder() { return T().topLevel; }

bool ClassInUse(const WindowClass* cls) {
  for (const auto& page : T().pages) {
    if (!page) continue;
    for (const auto& w : page->slots)
      if (w && w->cls == cls) return true;
  }
  return false;
}

void ClearWindowTable() {
  Table& t = T();
  // Windows are freed one by one: a destructor may still look another window up.
  for (int h = kFirstHandle; h <= kLastHandle; ++h) t.Take(static_cast<win::HWND>(h)).reset();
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
