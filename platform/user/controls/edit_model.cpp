/*
 * Applies edits, caret moves and word searches to a plain byte string. Both delete methods go
 * through ReplaceSelection: with nothing selected they first stretch the selection over one
 * neighbouring character. Positions passed in are clamped to the text, so the caret and anchor set
 * from them stay between 0 and Length().
 */
#include "platform/user/controls/edit_model.h"

#include <algorithm>

namespace user {

namespace {

bool IsBreak(char c) {
  return c == ' ' || c == '\t' || c == '/' || c == '\\' || c == ';' || c == ',';
}

}  // namespace

void EditModel::SetSel(int start, int end) {
  const int n = Length();
  if (start < 0) {
    anchor = caret;
    return;
  }
  if (end < 0 || end > n) end = n;
  anchor = std::min(start, n);
  caret = end;
}

void EditModel::MoveTo(int pos, bool extend) {
  caret = std::clamp(pos, 0, Length());
  if (!extend) anchor = caret;
}

bool EditModel::ReplaceSelection(const std::string& s) {
  const int start = SelStart();
  const int removed = SelEnd() - start;
  // The text being replaced frees its own room: limit 10, length 9 and 3 selected leave 10 - (9 -
  // 3) = 4. A limit below the remaining length gives 0, not a negative count.
  const int room = std::max(0, limit - (Length() - removed));
  const bool fits = static_cast<int>(s.size()) <= room;
  std::string put = fits ? s : s.substr(0, static_cast<size_t>(room));
  text.replace(static_cast<size_t>(start), static_cast<size_t>(removed), put);
  anchor = caret = start + static_cast<int>(put.size());
  return fits;
}

bool EditModel::DeleteBack() {
  if (!HasSelection()) {
    if (caret == 0) return false;
    anchor = caret - 1;
  }
  ReplaceSelection("");
  return true;
}

bool EditModel::DeleteForward() {
  if (!HasSelection()) {
    if (caret >= Length()) return false;
    anchor = caret + 1;
  }
  ReplaceSelection("");
  return true;
}

void EditModel::SetText(const std::string& s) {
  text = s.substr(0, static_cast<size_t>(std::max(0, limit)));
  anchor = caret = 0;
}

// Passes breaks first, then the word: in "ab  cd  " position 8 goes to 6, then 4.
int EditModel::WordLeft(int pos) const {
  pos = std::clamp(pos, 0, Length());
  while (pos > 0 && IsBreak(text[pos - 1])) --pos;
  while (pos > 0 && !IsBreak(text[pos - 1])) --pos;
  return pos;
}

// The opposite order, word then breaks: in "ab  cd" position 0 goes to 4.
int EditModel::WordRight(int pos) const {
  const int n = Length();
  pos = std::clamp(pos, 0, n);
  while (pos < n && !IsBreak(text[pos])) ++pos;
  while (pos < n && IsBreak(text[pos])) ++pos;
  return pos;
}

void EditModel::WordAt(int pos, int* start, int* end) const {
  const int n = Length();
  pos = std::clamp(pos, 0, n);
  int a = pos, b = pos;
  while (a > 0 && !IsBreak(text[a - 1])) --a;
  while (b < n && !IsBreak(text[b])) ++b;
  *start = a;
  *end = b;
}

}  // namespace user
