// Popup menus: the table of menus and their items, and the layout of an open menu
// (item boxes, hit test, keyboard moves), apart from any window.
#pragma once

#include <string>
#include <vector>

#include "platform/user/paint/static_text_layout.h"
#include "platform/win_types.h"

namespace user {

struct MenuItem {
  win::UINT flags = 0;  // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
  win::UINT id = 0;
  AccelText text;
  bool Separator() const { return (flags & win::MF_SEPARATOR) != 0; }
  bool Selectable() const {
    return !Separator() && (flags & (win::MF_GRAYED | win::MF_DISABLED)) == 0;
  }
};

// The items of a live menu; null for a handle that names no menu.
std::vector<MenuItem>* FindMenu(win::HMENU menu);

// Pixel sizes of a menu drawn in a font of the given height and character width.
struct MenuMetrics {
  int itemHeight = 0;
  int separatorHeight = 0;
  int textLeft = 0;   // from the item's left: room for the check mark
  int textRight = 0;  // room after the longest text
};
MenuMetrics MenuMetricsFor(int fontHeight, int avgCharWidth);

struct MenuLayout {
  int width = 0;   // outer, frame included
  int height = 0;
  std::vector<win::RECT> items;  // item boxes in menu-window coordinates
};

// textWidths[i] is the shown text's width of item i.
MenuLayout LayoutMenu(const std::vector<MenuItem>& items, const std::vector<int>& textWidths,
                      const MenuMetrics& metrics);

// The item under pt (menu-window coordinates), -1 for none or a separator.
int MenuItemAt(const MenuLayout& layout, const std::vector<MenuItem>& items, win::POINT pt);

// The next selectable item from current going by step (+1 or -1), wrapping around; -1 when
// no item can be chosen. From -1, +1 gives the first and -1 the last selectable item.
int NextMenuItem(const std::vector<MenuItem>& items, int current, int step);

// The selectable items whose access letter is key, in order.
std::vector<int> MenuItemsWithKey(const std::vector<MenuItem>& items, char key);

// Where a menu of the given size opens for the requested top-left point: kept on the
// monitor it opens on (area), as far as it fits.
win::POINT PlaceMenu(win::POINT requested, int width, int height, const win::RECT& area);

}  // namespace user
