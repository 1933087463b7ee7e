// A single-line edit's text and selection, apart from its window: what keys, typing and
// the clipboard do to them. The selection runs from anchor to caret, either way round.
#pragma once

#include <string>

namespace user {

struct EditModel {
  std::string text;
  int anchor = 0;
  int caret = 0;
  int limit = 30000;  // characters the text may hold

  int Length() const { return static_cast<int>(text.size()); }
  int SelStart() const { return anchor < caret ? anchor : caret; }
  int SelEnd() const { return anchor < caret ? caret : anchor; }
  bool HasSelection() const { return anchor != caret; }
  std::string Selected() const { return text.substr(SelStart(), SelEnd() - SelStart()); }

  // EM_SETSEL: start -1 removes the selection (the caret stays); end -1 or past the
  // end means the end. The caret goes to end.
  void SetSel(int start, int end);
  // Puts the caret at pos; with extend the anchor stays, so the selection grows.
  void MoveTo(int pos, bool extend);
  // Replaces the selection with s, cut to what the limit leaves room for. Returns false
  // when some of s did not fit.
  bool ReplaceSelection(const std::string& s);
  // Backspace and Delete: the selection, else one character before or after the caret.
  // False when there was nothing to delete.
  bool DeleteBack();
  bool DeleteForward();
  void SetText(const std::string& s);  // selection at the start, cut to the limit

  // Where Ctrl+Left and Ctrl+Right go: the start of the word before pos, the start of
  // the word after it. Words are runs between blanks and path separators.
  int WordLeft(int pos) const;
  int WordRight(int pos) const;
  // The word around pos (a double click): its start and end.
  void WordAt(int pos, int* start, int* end) const;
};

}  // namespace user
