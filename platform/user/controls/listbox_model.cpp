/*
 * Keeps the selection, caret and top row in step with the items as rows come and go. Insert and
 * Remove shift the stored indexes, and scrolling goes through SetTop, which clamps to MaxTop. The
 * key, letter and prefix searches change nothing: they return a row, which the caller hands to
 * Select. The window's owner has to keep rowsInView current, as paging and scrolling depend on it.
 */
#include "platform/user/controls/listbox_model.h"

#include <algorithm>

namespace user {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Letters compare as capitals, so "[" and "_" sort after every letter, as folders
// ("[name]") follow files in Windows lists.
int CompareNoCase(const std::string& a, const std::string& b) {
  auto upper = [](char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  };
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = upper(a[i]);
    unsigned char y = upper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins the other, the shorter sorts first: "ab" before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int ListModel::Add(const std::string& text) {
  if (!sorted) return Insert(-1, text);
  // upper_bound places a new string after those equal to it, so equal texts keep the order they
  // were added in.
  auto at = std::upper_bound(items.begin(), items.end(), text,
                             [](const std::string& t, const ListItem& item) {
                               return CompareNoCase(t, item.text) < 0;
                             });
  return Insert(static_cast<int>(at - items.begin()), text);
}

int ListModel::Insert(int index, const std::string& text) {
  if (index < 0 || index > Count()) index = Count();
  items.insert(items.begin() + index, ListItem{text, 0});
  if (selected >= index) ++selected;
  // Count() already includes the new item. The first item of an empty list leaves the caret at 0,
  // on that item.
  if (caret >= index && Count() > 1) ++caret;
  return index;
}

bool ListModel::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  items.erase(items.begin() + index);
  if (selected == index) {
    selected = -1;
  } else if (selected > index) {
    --selected;
  }
  // Removing the caret's row leaves the caret on the row that moves up, or on the new last row.
  if (caret > index || caret >= Count()) caret = std::max(0, caret - 1);
  SetTop(top);
  return true;
}

void ListModel::Clear() {
  items.clear();
  selected = -1;
  caret = 0;
  top = 0;
}

bool ListModel::Select(int index) {
  if (index < 0 || index >= Count()) {
    selected = -1;
    // -1 is a valid request to clear the selection. The caret stays where it was.
    return index == -1;
  }
  selected = caret = index;
  EnsureVisible(index);
  return true;
}

int ListModel::MaxTop() const { return std::max(0, Count() - std::max(1, rowsInView)); }

void ListModel::SetTop(int t) { top = std::clamp(t, 0, MaxTop()); }

void ListModel::EnsureVisible(int index) {
  int rows = std::max(1, rowsInView);
  if (index < top) {
    SetTop(index);
  } else if (index >= top + rows) {
    // Makes index the last whole row: index 9 with 4 rows gives top 6.
    SetTop(index - rows + 1);
  }
}

int ListModel::RowForKey(win::WPARAM vk) const {
  if (items.empty()) return -1;
  const int last = Count() - 1;
  const int from = selected >= 0 ? selected : caret;
  const int page = std::max(1, rowsInView - 1);
  int to;
  switch (vk) {
    // With nothing selected, the first arrow press selects the caret row itself.
    case win::VK_UP: to = selected >= 0 ? from - 1 : from; break;
    case win::VK_DOWN: to = selected >= 0 ? from + 1 : from; break;
    case win::VK_PRIOR: to = from - page; break;
    case win::VK_NEXT: to = from + page; break;
    case win::VK_HOME: to = 0; break;
    case win::VK_END: to = last; break;
    default: return -1;
  }
  return std::clamp(to, 0, last);
}

int ListModel::RowForChar(char c) const {
  const int n = Count();
  if (n == 0) return -1;
  const char want = Lower(c);
  // From row 2 of 5 the order is 3, 4, 0, 1, 2, so repeating a letter cycles through its matches.
  const int from = selected >= 0 ? selected : -1;
  for (int k = 1; k <= n; ++k) {
    int i = (from + k) % n;
    if (i < 0) i += n;
    const std::string& t = items[static_cast<size_t>(i)].text;
    size_t at = t.size() > 1 && t[0] == '[' ? 1 : 0;
    if (at < t.size() && Lower(t[at]) == want) return i;
  }
  return -1;
}

int ListModel::Find(const std::string& prefix, int start, bool exact) const {
  const int n = Count();
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = 0;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    const std::string& t = items[static_cast<size_t>(i)].text;
    if (exact ? CompareNoCase(t, prefix) == 0
              : t.size() >= prefix.size() && CompareNoCase(t.substr(0, prefix.size()), prefix) == 0)
      return i;
  }
  return -1;
}

}  // namespace user
