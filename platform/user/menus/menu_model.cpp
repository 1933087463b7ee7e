/*
 * Keeps popup menus as item lists in one table keyed by handle, and computes the geometry and
 * keyboard choices of an open menu from plain values. CreatePopupMenu enters an empty list,
 * AppendMenu extends it and DestroyMenu drops it. For display, the sizes from MenuMetricsFor and
 * the caller's measured text widths go into LayoutMenu, whose result serves PlaceMenu and
 * MenuItemAt. Box i of a layout belongs to item i, so a layout must be redone when the items
 * change.
 */
#include "platform/user/menus/menu_model.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "platform/user/user.h"

namespace user {

namespace {

constexpr int kFrame = 1;  // the black outline

std::map<win::HMENU, std::vector<MenuItem>>& Menus() {
  static std::map<win::HMENU, std::vector<MenuItem>> menus;
  return menus;
}

}  // namespace

// The pointer lasts until DestroyMenu, but AppendMenu may reallocate the list, so references to
// single items must not be held across it.
std::vector<MenuItem>* FindMenu(win::HMENU menu) {
  auto it = Menus().find(menu);
  return it == Menus().end() ? nullptr : &it->second;
}

MenuMetrics MenuMetricsFor(int fontHeight, int avgCharWidth) {
  MenuMetrics m;
  m.itemHeight = fontHeight + 3;
  m.separatorHeight = 8;
  m.textLeft = std::max(12, 2 * avgCharWidth);
  m.textRight = std::max(12, 2 * avgCharWidth);
  return m;
}

// Boxes are stacked without gaps inside the frame. With items 19 high and separators 8, text,
// separator, text gives 1 to 20, 20 to 28 and 28 to 47, and a height of 48.
MenuLayout LayoutMenu(const std::vector<MenuItem>& items, const std::vector<int>& textWidths,
                      const MenuMetrics& metrics) {
  MenuLayout layout;
  int widest = 0;
  for (size_t i = 0; i < items.size() && i < textWidths.size(); ++i) {
    if (!items[i].Separator()) widest = std::max(widest, textWidths[i]);
  }
  layout.width = kFrame + metrics.textLeft + widest + metrics.textRight + kFrame;
  int y = kFrame;
  for (const MenuItem& item : items) {
    int h = item.Separator() ? metrics.separatorHeight : metrics.itemHeight;
    layout.items.push_back(win::RECT{static_cast<int16_t>(kFrame), static_cast<int16_t>(y),
                                     static_cast<int16_t>(layout.width - kFrame),
                                     static_cast<int16_t>(y + h)});
    y += h;
  }
  // An empty menu still shows a small box, as Windows does.
  if (items.empty()) y += metrics.itemHeight / 2;
  layout.height = y + kFrame;
  return layout;
}

int MenuItemAt(const MenuLayout& layout, const std::vector<MenuItem>& items, win::POINT pt) {
  for (size_t i = 0; i < layout.items.size() && i < items.size(); ++i) {
    const win::RECT& r = layout.items[i];
    // Right and bottom edges are exclusive, so a point on a shared edge hits only the lower item.
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
      return items[i].Separator() ? -1 : static_cast<int>(i);
    }
  }
  return -1;
}

int NextMenuItem(const std::vector<MenuItem>& items, int current, int step) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  int i = current;
  // Starts just outside the list, so the first step lands on item 0 or n - 1.
  if (i < 0 || i >= n) i = step > 0 ? -1 : n;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the index from going negative: from 0 by -1 with three items, -1 becomes 2.
    // The n-th try returns to current, so a lone selectable item is found again.
    i = ((i + step) % n + n) % n;
    if (items[i].Selectable()) return i;
  }
  return -1;
}

std::vector<int> MenuItemsWithKey(const std::vector<MenuItem>& items, char key) {
  std::vector<int> out;
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (size_t i = 0; i < items.size(); ++i) {
    // The key is raised to upper case but the item's letter is compared as stored. Items without a
    // letter hold 0 and never match.
    if (items[i].Selectable() && items[i].text.key != 0 && items[i].text.key == upper) {
      out.push_back(static_cast<int>(i));
    }
  }
  return out;
}

win::POINT PlaceMenu(win::POINT requested, int width, int height, const win::RECT& area) {
  int x = requested.x;
  int y = requested.y;
  if (x + width > area.right) x = area.right - width;
  if (y + height > area.bottom) y = area.bottom - height;
  // The left and top limits apply last, so a menu too big for the area keeps its top-left corner
  // visible. In an area from 0 to 640, a width of 700 gives -60, then 0.
  return win::POINT{static_cast<int16_t>(std::max<int>(area.left, x)),
                    static_cast<int16_t>(std::max<int>(area.top, y))};
}

}  // namespace user

namespace win {

HMENU CreatePopupMenu() {
  auto& menus = user::Menus();
  // Handles count up from 1 and skip live ones, so a destroyed handle is not reused at once.
  static HMENU next = 0;
  for (int tries = 0; tries < 0xFFFF; ++tries) {
    next = static_cast<HMENU>(next + 1);
    // 0 is the failure result, so it is never given out as a handle.
    if (next == 0) next = 1;
    if (!menus.count(next)) {
      // Indexing alone inserts the empty list, which marks the handle as live.
      menus[next];
      return next;
    }
  }
  return 0;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, const char* text) {
  auto* items = user::FindMenu(menu);
  if (!items) return FALSE;
  user::MenuItem item;
  item.flags = flags;
  item.id = idNewItem;
  if (!(flags & MF_SEPARATOR)) item.text = user::ParseAccel(text ? text : "");
  items->push_back(item);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) { return user::Menus().erase(menu) ? TRUE : FALSE; }

}  // namespace win
