// The list a list box shows, apart from its window: items, the selection, the first row
// in view and what keys and typed letters do to them. The list box and the combo box's
// drop-down list share it.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace user {

struct ListItem {
  std::string text;
  win::DWORD data = 0;
};

struct ListModel {
  std::vector<ListItem> items;
  bool sorted = false;
  int selected = -1;  // -1 for none
  int caret = 0;      // the row with the focus rectangle
  int top = 0;        // first row in view
  int rowsInView = 1; // whole rows the client area holds (at least 1)

  int Count() const { return static_cast<int>(items.size()); }
  // Where an added string goes: the end, or its place in case-blind order when sorted.
  int Add(const std::string& text);
  int Insert(int index, const std::string& text);  // -1: the end
  bool Remove(int index);
  void Clear();
  // Selects index (-1 for none); out-of-range indexes select nothing and give false.
  // The selected row is scrolled into view.
  bool Select(int index);
  // The highest useful top row.
  int MaxTop() const;
  void SetTop(int top);
  void EnsureVisible(int index);
  // The row a key moves the selection to (arrows, page keys, Home, End); -1 when the key
  // is none of them.
  int RowForKey(win::WPARAM vk) const;
  // Type-ahead: the next row after the selection (wrapping) whose text starts with c,
  // letters without case, a folder's "[" passed over; -1 when none does.
  int RowForChar(char c) const;
  // The first row whose text starts with prefix (case-blind) at or after start, wrapping;
  // with exact, the whole text must match. -1 when none.
  int Find(const std::string& prefix, int start, bool exact) const;
};

// Case-blind comparison of A to Z, as the sorted lists order their strings.
int CompareNoCase(const std::string& a, const std::string& b);

}  // namespace user
